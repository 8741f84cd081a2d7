#pragma once

#include <windows.h>

// The interface and property IDs come with the header alone.
#include <initguid.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <string>

#include "toolkit/win32/Win32ComObject.h"
#include "toolkit/win32/Win32Handle.h"

namespace toolkit {
class CommandButton;
}

namespace toolkit::win32 {

// A command button's description for screen readers, its MSAA description and help text,
// which UI Automation shows as its help text: the same text as its tooltip, asked of its
// describe() each time one is wanted, through the system's dynamic annotation. Empty: none.
class Win32AccessibleDescription final : public Win32ComObject<IAccPropServer, IID_IAccPropServer> {
public:
    static Microsoft::WRL::ComPtr<Win32AccessibleDescription> create(CommandButton& button);

    // Annotates the button's window, so that its accessible object asks here.
    void annotate(HWND control);
    // The button goes away: the annotation goes, and later questions get no text.
    void withdraw(HWND control);

    HRESULT STDMETHODCALLTYPE GetPropValue(const BYTE* idString, DWORD idStringLength,
                                           MSAAPROPID property, VARIANT* value,
                                           BOOL* hasProperty) override;

private:
    explicit Win32AccessibleDescription(CommandButton& button);

    BSTR allocate(const std::wstring& text);

    CommandButton* m_button;
    // The automation library, whose strings a description is given in; the bar otherwise
    // does without it, so it is loaded only once a screen reader asks.
    Win32Handle<HMODULE, &FreeLibrary> m_automation;
};

}  // namespace toolkit::win32
