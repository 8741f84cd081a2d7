#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace toolkit::qt {

// Holds Qt's messages back while the application object is being made. Qt ends the process
// through a fatal message when no platform can show windows, after warnings of its own; the
// user then reads one line that says what is missing and the process ends with status 1,
// before anything else has run. When the start works, the held messages follow as usual.
class QtStartMessages {
public:
    explicit QtStartMessages(std::string failureLine);
    ~QtStartMessages();
    QtStartMessages(const QtStartMessages&) = delete;
    QtStartMessages& operator=(const QtStartMessages&) = delete;

private:
    struct Held {
        QtMsgType type;
        std::string category;
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    std::string m_failureLine;
    std::vector<Held> m_held;
    QtMessageHandler m_previous = nullptr;
};

}  // namespace toolkit::qt
