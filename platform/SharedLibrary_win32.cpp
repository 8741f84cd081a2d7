#include "platform/SharedLibrary.h"

#include <windows.h>

#include "platform/Utf16.h"

namespace platform {

std::optional<SharedLibrary> SharedLibrary::load(const char* fileName) {
    const HMODULE handle =
        LoadLibraryExW(Utf16::fromUtf8(fileName).c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (handle == nullptr) {
        return std::nullopt;
    }
    return SharedLibrary(handle);
}

void* SharedLibrary::address(const char* name) const {
    // Through a plain function type, the way the documentation asks such lookups to be cast.
    return reinterpret_cast<void*>(  // NOLINT
        reinterpret_cast<void (*)()>(GetProcAddress(static_cast<HMODULE>(m_handle), name)));
}

}  // namespace platform
