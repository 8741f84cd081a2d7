/*
 * Clears three bits in the calling thread's effective capabilities and puts the earlier set back
 * on destruction.
 */
#include "tests/support/WithoutFileOverride.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace support {

namespace {

// All three numbers are below 32, so their bits lie in the first data element.
constexpr std::uint32_t overrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

struct Capabilities {
    // Version 3 spreads the sets over two 32-bit elements; pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
};

Capabilities current() {
    Capabilities caps;
    syscall(SYS_capget, &caps.header, caps.data);
    return caps;
}

void setEffective(std::uint32_t effective) {
    // Starting from the current sets keeps the permitted one, without which the destructor could
    // not raise the dropped bits again.
    Capabilities caps = current();
    caps.data[0].effective = effective;
    syscall(SYS_capset, &caps.header, caps.data);
}

}  // namespace

WithoutFileOverride::WithoutFileOverride() : m_effective(current().data[0].effective) {
    setEffective(m_effective & ~overrides);
}

WithoutFileOverride::~WithoutFileOverride() { setEffective(m_effective); }

}  // namespace support
