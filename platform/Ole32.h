#pragma once

#include <windows.h>

#include <ole2.h>

namespace platform {

// The functions of ole32.dll that the program calls, through a library loaded at the first of
// those calls instead of with the program: under Wine loading it, with the COM and RPC
// runtimes under it, is a noticeable part of the bar's start-up, and the bar's window needs
// none of them before it shows. Where the library cannot be loaded, each call fails as the
// system's would without OLE.
class Ole32 {
public:
    static HRESULT oleInitialize();
    static void oleUninitialize();
    static HRESULT coInitializeEx(DWORD model);
    static void coUninitialize();
    static HRESULT coCreateInstance(REFCLSID type, DWORD context, REFIID kind, void** object);
    static void coTaskMemFree(void* memory);
    static HRESULT registerDragDrop(HWND window, IDropTarget* target);
    static HRESULT revokeDragDrop(HWND window);
    static void releaseStgMedium(STGMEDIUM* medium);
};

}  // namespace platform
