/*
 * Forwards each call to a function looked up in ole32.dll by name, loading the library when the
 * first wrapper runs. Each wrapper keeps its pointer in a function-local static, so the lookup
 * happens once and later calls go straight through. A null pointer is kept too, and then the
 * wrapper returns a fixed failure code or, where it returns nothing, does nothing.
 */
#include "platform/Ole32.h"

#include <optional>

#include "platform/SharedLibrary.h"

namespace platform {

namespace {

// Loaded once, and kept for the life of the process, as it would be as an import.
const std::optional<SharedLibrary>& ole32() {
    // Initialised once even when threads race to the first call. A failed load is remembered as an
    // empty optional and not tried again.
    static const std::optional<SharedLibrary> library = SharedLibrary::load("ole32.dll");
    return library;
}

// The function of ole32 of that name and type, or null where there is none.
template <typename Function>
Function ole32Function(const char* name) {
    Function function = nullptr;
    if (const auto& library = ole32()) {
        (void)library->lookUp(name, function);  // the null it leaves says it is missing
    }
    return function;
}

}  // namespace

HRESULT Ole32::oleInitialize() {
    // decltype only takes the function's type, calling convention included; it does not call or
    // link to the real one.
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
    // The out pointer is cleared as COM does on failure, so a caller that tests the object instead
    // of the result finds null.
    if (call == nullptr) {
        *object = nullptr;
        return REGDB_E_CLASSNOTREG;
    }
    // The null is the outer object: nothing created here is aggregated.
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
    // Without the library no window can have been registered through this class, so the answer is
    // the one for an unregistered window.
    return call != nullptr ? call(window) : DRAGDROP_E_NOTREGISTERED;
}

void Ole32::releaseStgMedium(STGMEDIUM* medium) {
    static const auto call = ole32Function<decltype(&ReleaseStgMedium)>("ReleaseStgMedium");
    if (call != nullptr) {
        call(medium);
    }
}

}  // namespace platform
