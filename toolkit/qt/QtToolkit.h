#pragma once

#include <memory>

#include "toolkit/WindowToolkit.h"

class QApplication;

namespace toolkit::qt {

// The Qt Widgets backend. It owns the application object, so there is one per process.
class QtToolkit final : public WindowToolkit {
public:
    QtToolkit(int& argc, char** argv);
    ~QtToolkit() override;

    std::unique_ptr<Window> createWindow(const WindowDesign& window,
                                         std::span<const ControlDesign> controls) override;
    int run() override;
    void quit() override;

private:
    std::unique_ptr<QApplication> m_application;
};

}  // namespace toolkit::qt
