#include "launch/DesktopMenu.h"

#include <dlfcn.h>
#include <gio/gdesktopappinfo.h>

#include <memory>
#include <optional>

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

template <typename Function>
bool lookUp(void* library, const char* symbol, Function& function) {
    // The one way dlsym hands back a function.
    function = reinterpret_cast<Function>(dlsym(library, symbol));  // NOLINT
    return function != nullptr;
}

std::optional<GioFunctions> loadGio() {
    // The library stays loaded for the rest of the process: GObject types cannot be unloaded.
    void* library = dlopen("libgio-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    GioFunctions functions;
    if (!lookUp(library, "g_desktop_app_info_new_from_keyfile", functions.newFromKeyFile) ||
        !lookUp(library, "g_desktop_app_info_get_is_hidden", functions.isHidden) ||
        !lookUp(library, "g_app_info_should_show", functions.shouldShow) ||
        !lookUp(library, "g_app_info_get_name", functions.name) ||
        !lookUp(library, "g_object_unref", functions.unref)) {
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
