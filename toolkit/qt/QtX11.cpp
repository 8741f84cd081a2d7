#include "toolkit/qt/QtX11.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace toolkit::qt {

namespace {

// WM_HINTS, as the ICCCM lays it out: flags, input, initial state, and six more fields.
constexpr std::uint32_t hintsLength = 9;
constexpr std::size_t flagsField = 0;
constexpr std::size_t initialStateField = 2;
constexpr std::uint32_t stateHint = 1U << 1;
constexpr std::uint32_t normalState = 1;
constexpr std::uint32_t iconicState = 3;

// xcb's replies are the caller's to free.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

}  // namespace

xcb_connection_t* QtX11::connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The request goes out on Qt's connection, so it reaches the server before Qt's map request.
void QtX11::startNormal(QWidget& window) {
    xcb_connection_t* x = connection();
    const QWindow* handle = window.windowHandle();
    if (x == nullptr || handle == nullptr) {
        return;  // not on X11, or not yet made: Qt sets the first hints itself
    }
    const auto id = static_cast<xcb_window_t>(handle->winId());
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        x, xcb_get_property(x, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, hintsLength),
        nullptr));
    if (!reply || reply->format != 32) {
        return;
    }
    std::array<std::uint32_t, hintsLength> hints{};
    const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const auto count = std::min<std::size_t>(reply->value_len, hintsLength);
    std::copy_n(value, count, hints.begin());
    if (count <= initialStateField || (hints[flagsField] & stateHint) == 0 ||
        hints[initialStateField] != iconicState) {
        return;
    }
    hints[initialStateField] = normalState;
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        static_cast<std::uint32_t>(count), hints.data());
}

}  // namespace toolkit::qt
