#include "toolkit/qt/QtStartMessages.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace toolkit::qt {

namespace {

// Qt's message handler is a plain function, so it finds the object through this pointer; it
// is set only while the object exists, which is while the application object is being made.
QtStartMessages* current = nullptr;

}  // namespace

QtStartMessages::QtStartMessages(std::string failureLine) : m_failureLine(std::move(failureLine)) {
    current = this;
    m_previous = qInstallMessageHandler(&QtStartMessages::handle);
}

QtStartMessages::~QtStartMessages() {
    qInstallMessageHandler(m_previous);
    current = nullptr;
    for (const Held& held : m_held) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.c_str());
        if (m_previous != nullptr) {
            m_previous(held.type, context, held.text);
        }
    }
}

void QtStartMessages::handle(QtMsgType type, const QMessageLogContext& context,
                             const QString& text) {
    if (type == QtFatalMsg) {
        // Qt would abort next, which reads as a crash; nothing has been written yet, so
        // ending at once loses nothing.
        std::fputs((current->m_failureLine + '\n').c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    current->m_held.push_back({type, context.category != nullptr ? context.category : "", text});
}

}  // namespace toolkit::qt
