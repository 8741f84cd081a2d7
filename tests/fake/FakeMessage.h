#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/Window.h"

namespace fake {

// A message box open over a fake window, as the user sees it.
struct FakeMessage {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;  // their captions, "OK" or "Try Again" and "Give Up"
    std::function<void(toolkit::MessageChoice)> onChoice;  // none for a plain message
};

}  // namespace fake
