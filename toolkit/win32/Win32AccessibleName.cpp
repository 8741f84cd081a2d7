#include "toolkit/win32/Win32AccessibleName.h"

#include <initguid.h>
#include <oleacc.h>

#include <string>

#include "platform/Ole32.h"
#include "platform/Utf16.h"
#include "toolkit/win32/Win32Ole.h"

namespace toolkit::win32 {

// Without the annotation service (an old or stripped-down system) the control keeps its
// caption as its name, which is what screen readers would announce anyway; nothing is lost
// that the user could act on, so a failure here is not reported.
void Win32AccessibleName::set(HWND control, std::string_view name) {
    IAccPropServices* services = nullptr;
    if (!Win32Ole::start() || FAILED(platform::Ole32::coCreateInstance(
                                  CLSID_AccPropServices, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                  reinterpret_cast<void**>(&services)))) {
        return;
    }
    const std::wstring wide = platform::Utf16::fromUtf8(name);
    (void)services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                   PROPID_ACC_NAME, wide.c_str());
    services->Release();
}

}  // namespace toolkit::win32
