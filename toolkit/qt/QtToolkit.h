#pragma once

#include <array>
#include <memory>
#include <string>

#include "toolkit/ProductIdentity.h"
#include "toolkit/WindowToolkit.h"

class QApplication;

namespace toolkit::qt {

class QtFontConfigWarmUp;
class QtInputWakeUp;
class QtQuitSignals;

// The Qt Widgets backend. It owns the application object, so there is one per process.
class QtToolkit final : public WindowToolkit {
public:
    // Qt is given the program's name alone: the bar takes no command-line options, so no
    // argument can change what Qt does, while Qt's environment variables still apply.
    // Without a display to show windows on, the process ends here with status 1 and one line
    // on stderr that says what is missing. SIGTERM, SIGINT and SIGHUP end the event loop as
    // closing the bar does (QtQuitSignals).
    QtToolkit(int argc, char** argv, const ProductIdentity& identity);
    ~QtToolkit() override;
    QtToolkit(const QtToolkit&) = delete;
    QtToolkit& operator=(const QtToolkit&) = delete;

    std::unique_ptr<Window> createWindow(const WindowDesign& window,
                                         std::span<const ControlDesign> controls) override;
    int run() override;
    void quit() override;
    std::chrono::milliseconds doubleClickInterval() const override;
    LaunchFeedback& launchFeedback() override;
    std::unique_ptr<FileWatcher> watchFile(const std::filesystem::path& file) override;

private:
    ProductIdentity m_identity;  // of texts and pictures that last as long as the program
    // Qt keeps referring to its arguments for as long as the application object exists.
    std::string m_programName;
    int m_argumentCount = 1;
    std::array<char*, 2> m_arguments{};
    std::unique_ptr<QApplication> m_application;
    // Goes after the launch feedback, so that a signal meanwhile cannot cut its ending short.
    std::unique_ptr<QtQuitSignals> m_quitSignals;
    std::unique_ptr<LaunchFeedback> m_launchFeedback;
    std::unique_ptr<QtFontConfigWarmUp> m_fontConfig;
    std::unique_ptr<QtInputWakeUp> m_inputWakeUp;
};

}  // namespace toolkit::qt
