#include "toolkit/qt/QtInputWakeUp.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include "toolkit/qt/QtX11.h"

namespace toolkit::qt {

QtInputWakeUp::QtInputWakeUp() {
    xcb_connection_t* connection = QtX11::connection();
    if (connection == nullptr) {
        return;
    }
    m_serverInput = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection),
                                                      QSocketNotifier::Read);
    // Being woken is all that is wanted: Qt's reader thread takes the input off the socket
    // within microseconds, and it is from the reader that the event loop takes the events.
    QObject::connect(m_serverInput.get(), &QSocketNotifier::activated, [] {});
}

QtInputWakeUp::~QtInputWakeUp() = default;

}  // namespace toolkit::qt
