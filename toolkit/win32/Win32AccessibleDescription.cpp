#include "toolkit/win32/Win32AccessibleDescription.h"

#include <array>
#include <string>

#include "platform/Ole32.h"
#include "platform/Utf16.h"
#include "toolkit/CommandButton.h"
#include "toolkit/win32/Win32Ole.h"

namespace toolkit::win32 {

namespace {

using Microsoft::WRL::ComPtr;

const std::array<MSAAPROPID, 2> described = {PROPID_ACC_DESCRIPTION, PROPID_ACC_HELP};

ComPtr<IAccPropServices> annotationService() {
    ComPtr<IAccPropServices> services;
    if (!Win32Ole::start()) {
        return services;
    }
    (void)platform::Ole32::coCreateInstance(CLSID_AccPropServices, CLSCTX_INPROC_SERVER,
                                            IID_IAccPropServices,
                                            reinterpret_cast<void**>(services.GetAddressOf()));
    return services;
}

}  // namespace

Win32AccessibleDescription::Win32AccessibleDescription(CommandButton& button) : m_button(&button) {}

ComPtr<Win32AccessibleDescription> Win32AccessibleDescription::create(CommandButton& button) {
    ComPtr<Win32AccessibleDescription> description;
    // The new object already counts one reference for its creator. Attach takes that one over;
    // assigning the raw pointer would add a second, and the object would never be deleted.
    description.Attach(new Win32AccessibleDescription(button));
    return description;
}

// Without the annotation service (an old or stripped-down system) the button has no
// description but its tooltip, as before; nothing the user could act on is lost, so a failure
// here is not reported.
void Win32AccessibleDescription::annotate(HWND control) {
    if (const ComPtr<IAccPropServices> services = annotationService()) {
        (void)services->SetHwndPropServer(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                          described.data(), static_cast<int>(described.size()),
                                          this, ANNO_THIS);
    }
}

void Win32AccessibleDescription::withdraw(HWND control) {
    // Cleared first, and even when the service is not to be had, since a query may still arrive
    // through a reference the system holds.
    m_button = nullptr;
    if (const ComPtr<IAccPropServices> services = annotationService()) {
        (void)services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                       described.data(), static_cast<int>(described.size()));
    }
}

BSTR Win32AccessibleDescription::allocate(const std::wstring& text) {
    if (!m_automation) {
        m_automation.reset(LoadLibraryW(L"oleaut32.dll"));
    }
    using Allocate = decltype(&SysAllocStringLen);
    const auto allocateString = reinterpret_cast<Allocate>(
        reinterpret_cast<void*>(GetProcAddress(m_automation.get(), "SysAllocStringLen")));
    if (allocateString == nullptr) {
        return nullptr;
    }
    return allocateString(text.data(), static_cast<UINT>(text.size()));
}

HRESULT Win32AccessibleDescription::GetPropValue(const BYTE* /*idString*/, DWORD /*idStringLength*/,
                                                 MSAAPROPID property, VARIANT* value,
                                                 BOOL* hasProperty) {
    if (value == nullptr || hasProperty == nullptr) {
        return E_POINTER;
    }
    // Sets the answer to "no such property" up front, so that the early returns below leave the
    // caller a valid, empty VARIANT.
    value->vt = VT_EMPTY;
    *hasProperty = FALSE;
    if (m_button == nullptr || !m_button->describe ||
        (property != PROPID_ACC_DESCRIPTION && property != PROPID_ACC_HELP)) {
        return S_OK;
    }
    const std::string text = m_button->describe();
    if (text.empty()) {
        return S_OK;
    }
    const std::wstring wide = platform::Utf16::fromUtf8(text);
    value->bstrVal = allocate(wide);
    if (value->bstrVal == nullptr) {
        return E_OUTOFMEMORY;
    }
    // The type changes only once the string exists: after a failed allocation the VARIANT is still
    // VT_EMPTY and the caller has nothing to free.
    value->vt = VT_BSTR;
    *hasProperty = TRUE;
    return S_OK;
}

}  // namespace toolkit::win32
