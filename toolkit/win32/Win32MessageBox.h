#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>

#include "toolkit/Window.h"

namespace toolkit::win32 {

class Win32Window;

// A message over the window that owns it, which it keeps disabled until the user answers.
// Unlike the system's MessageBox it does not block: it returns at once, and the answer
// arrives through onChoice. Its close box, and Escape, count as Try Again.
class Win32MessageBox {
public:
    enum class Buttons { Ok, TryAgainOrGiveUp };

    static constexpr int textWidth = 5400;  // twips; longer texts wrap

    Win32MessageBox(HWND owner, std::string_view title, std::string_view text, Buttons buttons,
                    std::function<void(MessageChoice)> onChoice,
                    std::function<void(const Win32MessageBox*)> onAnswered);
    ~Win32MessageBox();
    Win32MessageBox(const Win32MessageBox&) = delete;
    Win32MessageBox& operator=(const Win32MessageBox&) = delete;

    void show();
    Win32Window& window() const { return *m_window; }

private:
    void answer(MessageChoice choice);

    std::function<void(MessageChoice)> m_onChoice;
    std::function<void(const Win32MessageBox*)> m_onAnswered;
    std::unique_ptr<Win32Window> m_window;
    bool m_answered = false;
};

}  // namespace toolkit::win32
