#include "launch/DesktopMenu.h"

#include <gio/gdesktopappinfo.h>

#include <memory>
#include <optional>

#include "platform/SharedLibrary.h"

namespace launch {

namespace {

// GIO's functions that the menu's decision needs, looked up once in the loaded library.
struct GioFunctions {
    decltype(&g_desktop_app_info_new_from_keyfile) newFromKeyFile = nullptr;
    decltype(&g_desktop_app_info_get_is_hidden) isHidden = nullptr;
    decltype(&g_app_info_should_show) shouldShow = nullptr;
    decltype(&g_app_info_get_name) name = nullptr;
    decltype(&g_object_unref) unref = nullptr;
};

std::optional<GioFunctions> loadGio() {
    const auto library = platform::SharedLibrary::load("libgio-2.0.so.0");
    GioFunctions functions;
    if (!library ||
        !library->lookUp("g_desktop_app_info_new_from_keyfile", functions.newFromKeyFile) ||
        !library->lookUp("g_desktop_app_info_get_is_hidden", functions.isHidden) ||
        !library->lookUp("g_app_info_should_show", functions.shouldShow) ||
        !library->lookUp("g_app_info_get_name", functions.name) ||
        !library->lookUp("g_object_unref", functions.unref)) {
        return std::nullopt;
    }
    return functions;
}

// GIO comes in the same package as GLib, which Qt needs, so it is always there in practice;
// without it the menu shows nothing, and the picker lists no applications.
const std::optional<GioFunctions>& gio() {
    static const std::optional<GioFunctions> functions = loadGio();
    return functions;
}

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};

}  // namespace

std::optional<std::string> DesktopMenu::shownName(std::string_view entryText) {
    const std::optional<GioFunctions>& functions = gio();
    if (!functions) {
        return std::nullopt;
    }
    const std::unique_ptr<GKeyFile, KeyFileFree> keys(g_key_file_new());
    if (g_key_file_load_from_data(keys.get(), entryText.data(), entryText.size(), G_KEY_FILE_NONE,
                                  nullptr) == FALSE) {
        return std::nullopt;
    }
    GDesktopAppInfo* info = functions->newFromKeyFile(keys.get());
    if (info == nullptr) {
        return std::nullopt;
    }
    const auto release = [&functions](GDesktopAppInfo* object) { functions->unref(object); };
    const std::unique_ptr<GDesktopAppInfo, decltype(release)> owned(info, release);
    // G_APP_INFO would call into GIO to check the type; a GDesktopAppInfo is a GAppInfo.
    auto* application = reinterpret_cast<GAppInfo*>(info);  // NOLINT
    // A hidden entry counts as deleted; GIO leaves it out of its whole list, not of what
    // the menu shows.
    if (functions->isHidden(info) != FALSE || functions->shouldShow(application) == FALSE) {
        return std::nullopt;
    }
    const char* name = functions->name(application);
    return std::string(name != nullptr ? name : "");
}

}  // namespace launch
