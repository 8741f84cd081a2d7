#include "platform/Ole32.h"

namespace platform {

namespace {

// Loaded once, from the system's own folder only, so that no file of that name in the program's
// or the current folder is taken for it. It stays loaded for the life of the process, as it
// would as an import.
HMODULE ole32Library() {
    static const HMODULE library =
        LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return library;
}

// The function of ole32 of that name and type, or null where there is none.
template <typename Function>
Function ole32Function(const char* name) {
    const HMODULE library = ole32Library();
    const FARPROC found = library != nullptr ? GetProcAddress(library, name) : nullptr;
    // Through a plain function type, the way the documentation asks such lookups to be cast.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

HRESULT Ole32::oleInitialize() {
    static const auto call = ole32Function<decltype(&OleInitialize)>("OleInitialize");
    return call != nullptr ? call(nullptr) : E_NOTIMPL;
}

void Ole32::oleUninitialize() {
    static const auto call = ole32Function<decltype(&OleUninitialize)>("OleUninitialize");
    if (call != nullptr) {
        call();
    }
}

HRESULT Ole32::coInitializeEx(DWORD model) {
    static const auto call = ole32Function<decltype(&CoInitializeEx)>("CoInitializeEx");
    return call != nullptr ? call(nullptr, model) : E_NOTIMPL;
}

void Ole32::coUninitialize() {
    static const auto call = ole32Function<decltype(&CoUninitialize)>("CoUninitialize");
    if (call != nullptr) {
        call();
    }
}

HRESULT Ole32::coCreateInstance(REFCLSID type, DWORD context, REFIID kind, void** object) {
    static const auto call = ole32Function<decltype(&CoCreateInstance)>("CoCreateInstance");
    if (call == nullptr) {
        *object = nullptr;
        return REGDB_E_CLASSNOTREG;
    }
    return call(type, nullptr, context, kind, object);
}

void Ole32::coTaskMemFree(void* memory) {
    static const auto call = ole32Function<decltype(&CoTaskMemFree)>("CoTaskMemFree");
    if (call != nullptr) {
        call(memory);
    }
}

HRESULT Ole32::registerDragDrop(HWND window, IDropTarget* target) {
    static const auto call = ole32Function<decltype(&RegisterDragDrop)>("RegisterDragDrop");
    return call != nullptr ? call(window, target) : E_OUTOFMEMORY;
}

HRESULT Ole32::revokeDragDrop(HWND window) {
    static const auto call = ole32Function<decltype(&RevokeDragDrop)>("RevokeDragDrop");
    return call != nullptr ? call(window) : DRAGDROP_E_NOTREGISTERED;
}

void Ole32::releaseStgMedium(STGMEDIUM* medium) {
    static const auto call = ole32Function<decltype(&ReleaseStgMedium)>("ReleaseStgMedium");
    if (call != nullptr) {
        call(medium);
    }
}

}  // namespace platform
