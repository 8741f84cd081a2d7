#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace toolkit::win32 {

// Owns a handle of the Windows API and gives it back through the call that belongs to it.
template <typename Handle, auto release>
struct Win32HandleRelease {
    void operator()(Handle handle) const { release(handle); }
};

template <typename Handle, auto release>
using Win32Handle =
    std::unique_ptr<std::remove_pointer_t<Handle>, Win32HandleRelease<Handle, release>>;

using WindowHandle = Win32Handle<HWND, &DestroyWindow>;
using FontHandle = Win32Handle<HFONT, &DeleteObject>;
using IconHandle = Win32Handle<HICON, &DestroyIcon>;

}  // namespace toolkit::win32
