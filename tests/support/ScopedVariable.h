#pragma once

#include <optional>
#include <string>

namespace support {

// Sets an environment variable for the object's lifetime, and then puts back what it was.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value);
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable();

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace support
