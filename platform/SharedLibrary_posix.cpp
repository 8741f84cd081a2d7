/*
 * Loads libraries with dlopen and finds symbols with dlsym; the handle is never closed, so found
 * addresses stay valid.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

std::optional<SharedLibrary> SharedLibrary::load(const char* fileName) {
    void* handle = dlopen(fileName, RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        return std::nullopt;
    }
    return SharedLibrary(handle);
}

void* SharedLibrary::address(const char* name) const { return dlsym(m_handle, name); }

}  // namespace platform
