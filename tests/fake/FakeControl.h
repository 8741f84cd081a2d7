#pragma once

#include <string>
#include <string_view>

#include "toolkit/ControlDesign.h"

namespace fake {

class FakeWindow;

// What every control of a fake window has: its designer name and kind, the caption it
// shows, whether it is shown, and the window it belongs to. Labels and frames are nothing
// more than this.
class FakeControl {
public:
    FakeControl(FakeWindow& window, const toolkit::ControlDesign& design);
    virtual ~FakeControl() = default;
    FakeControl(const FakeControl&) = delete;
    FakeControl& operator=(const FakeControl&) = delete;

    const std::string& name() const { return m_name; }
    toolkit::ControlKind kind() const { return m_kind; }
    const std::string& shownCaption() const { return m_caption; }
    bool isShown() const { return m_shown; }

protected:
    void showCaption(std::string_view caption) { m_caption = caption; }
    // Throws std::logic_error unless a user could reach the control now: its window shown
    // with no message box over it, and the control itself shown.
    void requireReachable() const;
    FakeWindow& window() const { return m_window; }

private:
    FakeWindow& m_window;
    std::string m_name;
    toolkit::ControlKind m_kind;
    std::string m_caption;
    bool m_shown;
};

}  // namespace fake
