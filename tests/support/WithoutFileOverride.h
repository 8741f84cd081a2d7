#pragma once

#include <cstdint>

namespace support {

// Makes file permissions bind even when the tests run as root, by dropping the
// capabilities that override them for the object's lifetime.
class WithoutFileOverride {
public:
    WithoutFileOverride();
    ~WithoutFileOverride();
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

private:
    std::uint32_t m_effective = 0;
};

}  // namespace support
