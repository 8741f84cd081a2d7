/*
 * Fills a table of the startup-notification library's functions at run time, all or nothing.
 * loaded() runs load() once and hands out the same result from then on, so a caller that gets a
 * table can call through each of its members without a null check.
 */
#include "toolkit/qt/QtStartupLibrary.h"

#include <optional>

#include "platform/SharedLibrary.h"

namespace toolkit::qt {

namespace {

std::optional<QtStartupLibrary> load() {
    // Kept loaded: the bar announces launches until it ends.
    const auto library = platform::SharedLibrary::load("libstartup-notification-1.so.0");
    if (!library) {
        return std::nullopt;
    }
    QtStartupLibrary sn;
    // The chain stops at the first name that is not found, which leaves the later members null;
    // such a partly filled table is dropped below and never reaches a caller.
    const bool complete =
        library->lookUp("sn_xcb_display_new", sn.xcbDisplayNew) &&
        library->lookUp("sn_display_unref", sn.displayUnref) &&
        library->lookUp("sn_xcb_display_process_event", sn.xcbDisplayProcessEvent) &&
        library->lookUp("sn_monitor_context_new", sn.monitorContextNew) &&
        library->lookUp("sn_monitor_context_unref", sn.monitorContextUnref) &&
        library->lookUp("sn_monitor_event_get_type", sn.monitorEventGetType) &&
        library->lookUp("sn_monitor_event_get_startup_sequence",
                        sn.monitorEventGetStartupSequence) &&
        library->lookUp("sn_startup_sequence_get_id", sn.startupSequenceGetId) &&
        library->lookUp("sn_launcher_context_new", sn.launcherContextNew) &&
        library->lookUp("sn_launcher_context_unref", sn.launcherContextUnref) &&
        library->lookUp("sn_launcher_context_set_name", sn.launcherContextSetName) &&
        library->lookUp("sn_launcher_context_set_binary_name", sn.launcherContextSetBinaryName) &&
        library->lookUp("sn_launcher_context_initiate", sn.launcherContextInitiate) &&
        library->lookUp("sn_launcher_context_get_startup_id", sn.launcherContextGetStartupId) &&
        library->lookUp("sn_launcher_context_complete", sn.launcherContextComplete);
    if (!complete) {
        return std::nullopt;
    }
    return sn;
}

}  // namespace

const QtStartupLibrary* QtStartupLibrary::loaded() {
    // A failed load is remembered too: a library installed while the bar runs is not picked up
    // until the next start. The pointer returned leads into this static, so it is the same at each
    // call.
    static const std::optional<QtStartupLibrary> library = load();
    return library ? &*library : nullptr;
}

}  // namespace toolkit::qt
