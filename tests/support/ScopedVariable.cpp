#include "tests/support/ScopedVariable.h"

#include <cstdlib>

namespace support {

// The tests that set variables run on one thread.
ScopedVariable::ScopedVariable(const char* name, const std::string& value) : m_name(name) {
    if (const char* old = std::getenv(name)) {  // NOLINT(concurrency-mt-unsafe)
        m_old = old;
    }
    ::setenv(name, value.c_str(), 1);
}

ScopedVariable::~ScopedVariable() {
    if (m_old) {
        ::setenv(m_name, m_old->c_str(), 1);
    } else {
        ::unsetenv(m_name);
    }
}

}  // namespace support
