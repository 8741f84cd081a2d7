#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

// One line of editable text.
class TextBox {
public:
    virtual ~TextBox() = default;

    virtual std::string text() const = 0;
    virtual void setText(std::string_view text) = 0;
    // Selects the whole text, so that typing replaces it and Return keeps it.
    virtual void selectAll() = 0;

    // The user pressed Return or Enter in the box.
    std::function<void()> onEnter;
};

}  // namespace toolkit
