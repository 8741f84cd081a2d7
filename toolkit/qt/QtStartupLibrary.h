#pragma once

#include <libsn/sn.h>

namespace toolkit::qt {

// The functions of the startup-notification library, loaded when the first launch is
// announced, not with the bar: linked in, the library and the two X libraries under it were
// loaded and set up before the bar's main at every start, about half a millisecond before its
// window could show, for a feature that only a launch needs.
struct QtStartupLibrary {
    decltype(&sn_xcb_display_new) xcbDisplayNew = nullptr;
    decltype(&sn_display_unref) displayUnref = nullptr;
    decltype(&sn_xcb_display_process_event) xcbDisplayProcessEvent = nullptr;
    decltype(&sn_monitor_context_new) monitorContextNew = nullptr;
    decltype(&sn_monitor_context_unref) monitorContextUnref = nullptr;
    decltype(&sn_monitor_event_get_type) monitorEventGetType = nullptr;
    decltype(&sn_monitor_event_get_startup_sequence) monitorEventGetStartupSequence = nullptr;
    decltype(&sn_startup_sequence_get_id) startupSequenceGetId = nullptr;
    decltype(&sn_launcher_context_new) launcherContextNew = nullptr;
    decltype(&sn_launcher_context_unref) launcherContextUnref = nullptr;
    decltype(&sn_launcher_context_set_name) launcherContextSetName = nullptr;
    decltype(&sn_launcher_context_set_binary_name) launcherContextSetBinaryName = nullptr;
    decltype(&sn_launcher_context_initiate) launcherContextInitiate = nullptr;
    decltype(&sn_launcher_context_get_startup_id) launcherContextGetStartupId = nullptr;
    decltype(&sn_launcher_context_complete) launcherContextComplete = nullptr;

    // The library's functions, loaded at the first call and kept for the life of the
    // process, or null where the library or one of them cannot be found.
    static const QtStartupLibrary* loaded();
};

}  // namespace toolkit::qt
