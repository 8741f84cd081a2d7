/*
 * Watches Qt's stream of xcb events and keeps the server time of the latest key, button, touch or
 * drop event. Core events carry the time in a known place; input extension events and drops must
 * first be recognized by numbers that the X server assigns. Those numbers are requested in the
 * constructor and collected on first need, or discarded in the destructor. Events are only read,
 * never held back from Qt.
 */
#include "toolkit/qt/QtInputTime.h"

#include <QByteArray>
#include <QCoreApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace toolkit::qt {

namespace {

constexpr std::string_view inputExtensionName = "XInputExtension";
constexpr std::string_view dropAtomName = "XdndDrop";

// The input extension's device events that a user's press or release makes.
constexpr std::array<std::uint16_t, 6> pressesAndReleases = {
    2,   // XI_KeyPress
    3,   // XI_KeyRelease
    4,   // XI_ButtonPress
    5,   // XI_ButtonRelease
    18,  // XI_TouchBegin
    20,  // XI_TouchEnd
};

// How an input extension device event begins; its time follows the device.
struct DeviceEventHead {
    // The fields lie at offsets 0, 1, 2, 4, 8, 10 and 12, as in the message, with no padding
    // between them. Reordering or resizing one would misread the time.
    std::uint8_t responseType;
    std::uint8_t extension;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint16_t eventType;
    std::uint16_t device;
    std::uint32_t time;
};

// xcb's replies are the caller's to free.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// Copies the bytes instead of casting the pointer, which avoids alignment and aliasing trouble.
// Event must be trivially copyable and no longer than the message.
template <typename Event>
Event eventAt(const void* message) {
    Event event;
    std::memcpy(&event, message, sizeof event);
    return event;
}

}  // namespace

// Both requests are sent without waiting for an answer; their sequence numbers suffice to rebuild
// the cookies later. The application object must already exist, as the filter is installed on it.
QtInputTime::QtInputTime(xcb_connection_t* connection)
    : m_connection(connection),
      m_inputExtensionCookie(
          xcb_query_extension(connection, inputExtensionName.size(), inputExtensionName.data())
              .sequence),
      m_dropAtomCookie(
          xcb_intern_atom(connection, 0, dropAtomName.size(), dropAtomName.data()).sequence) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

QtInputTime::~QtInputTime() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    // An absent value means the reply was never collected, and xcb would go on keeping it unless
    // told to discard it. The connection must still be open here.
    if (!m_inputExtensionOpcode) {
        xcb_discard_reply(m_connection, m_inputExtensionCookie);
    }
    if (!m_dropAtom) {
        xcb_discard_reply(m_connection, m_dropAtomCookie);
    }
}

bool QtInputTime::nativeEventFilter(const QByteArray& eventType, void* message,
                                    qintptr* /*result*/) {
    // The cast below holds only for this event type.
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client and is masked off: 161 & 0x7f gives 33, a
    // client message.
    switch (event->response_type & 0x7f) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
            // Key and button events share one layout in the core protocol, so a single type reads
            // the time of all four.
            m_latest = eventAt<xcb_button_press_event_t>(message).time;
            break;
        case XCB_GE_GENERIC: {
            const auto head = eventAt<DeviceEventHead>(message);
            // Other extensions may use the same event numbers, hence the opcode test. It comes
            // second because it may have to wait for the server's reply.
            if (std::ranges::find(pressesAndReleases, head.eventType) != pressesAndReleases.end() &&
                isInputExtension(head.extension)) {
                m_latest = head.time;
            }
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto drop = eventAt<xcb_client_message_event_t>(message);
            // The drop's time is that of the release in the program the drag came from.
            if (drop.format == 32 && isDropMessage(drop.type)) {
                // In an XdndDrop message the third 32-bit word is the timestamp; the format test
                // ensures that the data consists of such words.
                m_latest = drop.data.data32[2];
            }
            break;
        }
        default:
            break;
    }
    // False lets Qt go on to handle the event.
    return false;
}

bool QtInputTime::isInputExtension(std::uint8_t majorOpcode) {
    if (!m_inputExtensionOpcode) {
        // Waits for the reply if it has not arrived. A reply can be collected only once, so the
        // outcome is stored even when there is none.
        const std::unique_ptr<xcb_query_extension_reply_t, FreeReply> reply(
            xcb_query_extension_reply(
                m_connection, xcb_query_extension_cookie_t{m_inputExtensionCookie}, nullptr));
        // Zero is no extension's opcode: without the extension no event matches.
        m_inputExtensionOpcode = reply && reply->present != 0 ? reply->major_opcode : 0;
    }
    return *m_inputExtensionOpcode != 0 && majorOpcode == *m_inputExtensionOpcode;
}

bool QtInputTime::isDropMessage(std::uint32_t type) {
    if (!m_dropAtom) {
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom_cookie_t{m_dropAtomCookie}, nullptr));
        // A failed request is stored as XCB_ATOM_NONE, so it is not read again and no message
        // matches.
        m_dropAtom = reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
    }
    return *m_dropAtom != XCB_ATOM_NONE && type == *m_dropAtom;
}

}  // namespace toolkit::qt
