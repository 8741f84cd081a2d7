/*
 * Moves a file descriptor between owners, leaving -1 behind so that only the last owner closes it.
 */
#include "platform/Descriptor.h"

#include <unistd.h>

#include <utility>

namespace platform {

Descriptor::Descriptor(Descriptor&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // Moving an object onto itself must not close the descriptor it still holds.
    if (this != &other) {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

int Descriptor::release() { return std::exchange(m_descriptor, -1); }

}  // namespace platform
