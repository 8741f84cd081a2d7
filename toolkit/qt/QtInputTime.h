#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace toolkit::qt {

// Remembers the X server time of the user's latest press or release of a key or a mouse
// button, and of the latest drop, as the X server stamped it. A program started in answer to
// that input passes the time on, so that the window manager may give its window the focus.
// It only looks at each event's type until an input event comes along.
class QtInputTime final : public QAbstractNativeEventFilter {
public:
    // Watches the events of Qt's own connection, which must stay open as long as this lives.
    explicit QtInputTime(xcb_connection_t* connection);
    ~QtInputTime() override;
    QtInputTime(const QtInputTime&) = delete;
    QtInputTime& operator=(const QtInputTime&) = delete;

    // Zero, X's "current time", until the first such input arrives.
    std::uint32_t latest() const { return m_latest; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool isInputExtension(std::uint8_t majorOpcode);
    bool isDropMessage(std::uint32_t type);

    xcb_connection_t* m_connection;
    // Asked for when this is made and read when first needed, so that nobody waits for them.
    unsigned int m_inputExtensionCookie = 0;
    unsigned int m_dropAtomCookie = 0;
    std::optional<std::uint8_t> m_inputExtensionOpcode;  // absent: not asked for yet
    std::optional<std::uint32_t> m_dropAtom;
    std::uint32_t m_latest = 0;
};

}  // namespace toolkit::qt
