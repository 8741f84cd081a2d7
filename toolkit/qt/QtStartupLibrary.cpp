#include "toolkit/qt/QtStartupLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace toolkit::qt {

namespace {

template <typename Function>
bool lookUp(void* library, const char* symbol, Function& function) {
    // The one way dlsym hands back a function.
    function = reinterpret_cast<Function>(dlsym(library, symbol));  // NOLINT
    return function != nullptr;
}

std::optional<QtStartupLibrary> load() {
    // Kept loaded: the bar announces launches until it ends.
    void* library = dlopen("libstartup-notification-1.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    QtStartupLibrary sn;
    const bool complete =
        lookUp(library, "sn_xcb_display_new", sn.xcbDisplayNew) &&
        lookUp(library, "sn_display_unref", sn.displayUnref) &&
        lookUp(library, "sn_xcb_display_process_event", sn.xcbDisplayProcessEvent) &&
        lookUp(library, "sn_monitor_context_new", sn.monitorContextNew) &&
        lookUp(library, "sn_monitor_context_unref", sn.monitorContextUnref) &&
        lookUp(library, "sn_monitor_event_get_type", sn.monitorEventGetType) &&
        lookUp(library, "sn_monitor_event_get_startup_sequence",
               sn.monitorEventGetStartupSequence) &&
        lookUp(library, "sn_startup_sequence_get_id", sn.startupSequenceGetId) &&
        lookUp(library, "sn_launcher_context_new", sn.launcherContextNew) &&
        lookUp(library, "sn_launcher_context_unref", sn.launcherContextUnref) &&
        lookUp(library, "sn_launcher_context_set_name", sn.launcherContextSetName) &&
        lookUp(library, "sn_launcher_context_set_binary_name", sn.launcherContextSetBinaryName) &&
        lookUp(library, "sn_launcher_context_initiate", sn.launcherContextInitiate) &&
        lookUp(library, "sn_launcher_context_get_startup_id", sn.launcherContextGetStartupId) &&
        lookUp(library, "sn_launcher_context_complete", sn.launcherContextComplete);
    if (!complete) {
        return std::nullopt;
    }
    return sn;
}

}  // namespace

const QtStartupLibrary* QtStartupLibrary::loaded() {
    static const std::optional<QtStartupLibrary> library = load();
    return library ? &*library : nullptr;
}

}  // namespace toolkit::qt
