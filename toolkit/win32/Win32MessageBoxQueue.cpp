/*
 * Keeps a form disabled while message boxes are open over it and holds each box until it can be
 * destroyed. An open box sits in m_open; its answer moves it to m_answered and posts a message to
 * the form, whose handling calls releaseAnswered.
 */
#include "toolkit/win32/Win32MessageBoxQueue.h"

#include <algorithm>
#include <utility>

#include "toolkit/win32/Win32Window.h"

namespace toolkit::win32 {

Win32MessageBoxQueue::Win32MessageBoxQueue(HWND form) : m_form(form) {}

Win32MessageBoxQueue::~Win32MessageBoxQueue() = default;

void Win32MessageBoxQueue::open(std::string_view title, std::string_view text,
                                Win32MessageBox::Buttons buttons,
                                std::function<void(MessageChoice)> onChoice) {
    auto box = std::make_unique<Win32MessageBox>(
        m_form, title, text, buttons, std::move(onChoice),
        [this](const Win32MessageBox* answered) { this->answered(answered); });
    EnableWindow(m_form, FALSE);
    // The reference is taken before box is moved from. It stays valid because only the pointer
    // moves into the vector, not the object.
    Win32MessageBox& shown = *box;
    m_open.push_back(std::move(box));
    shown.show();
}

void Win32MessageBoxQueue::releaseAnswered() { m_answered.clear(); }

// The box is still on the call stack here, so it is released only once the posted message
// comes back.
void Win32MessageBoxQueue::answered(const Win32MessageBox* box) {
    const auto found =
        std::ranges::find_if(m_open, [box](const auto& open) { return open.get() == box; });
    if (found == m_open.end()) {
        return;
    }
    m_answered.push_back(std::move(*found));
    // The slot holds only an empty pointer by now, so erasing it destroys no box.
    m_open.erase(found);
    PostMessageW(m_form, Win32Window::releaseMessages, 0, 0);
    if (m_open.empty()) {
        EnableWindow(m_form, TRUE);
        SetForegroundWindow(m_form);
    }
}

}  // namespace toolkit::win32
