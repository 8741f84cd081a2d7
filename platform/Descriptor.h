#pragma once

namespace platform {

// An open file descriptor, closed however its owner's work ends.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    [[nodiscard]] int get() const { return m_descriptor; }
    [[nodiscard]] bool isOpen() const { return m_descriptor >= 0; }
    // Hands the descriptor on; this object then closes nothing.
    [[nodiscard]] int release();

private:
    int m_descriptor = -1;
};

}  // namespace platform
