/*
 * Tags a window with its name for as long as an object lives, going from text to global atom to
 * window property, while the static lookup walks the same way back.
 */
#include "toolkit/win32/Win32DesignName.h"

#include <array>

#include "platform/Utf16.h"

namespace toolkit::win32 {

Win32DesignName::Win32DesignName(HWND window, std::string_view name)
    : m_window(window), m_atom(GlobalAddAtomW(platform::Utf16::fromUtf8(name).c_str())) {
    if (m_atom != 0) {
        SetPropW(m_window, property, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(m_atom)));
    }
}

Win32DesignName::~Win32DesignName() {
    if (m_atom != 0) {
        RemovePropW(m_window, property);
        GlobalDeleteAtom(m_atom);
    }
}

std::string Win32DesignName::of(HWND window) {
    const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(GetPropW(window, property)));
    std::array<wchar_t, 256> name{};
    // A window without the property yields atom 0, so the length stays 0 and the text is empty.
    const UINT length =
        atom != 0 ? GlobalGetAtomNameW(atom, name.data(), static_cast<int>(name.size())) : 0;
    return platform::Utf16::toUtf8(std::wstring_view(name.data(), length));
}

}  // namespace toolkit::win32
