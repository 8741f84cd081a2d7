#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

class CommandButton {
public:
    virtual ~CommandButton() = default;

    virtual void setCaption(std::string_view caption) = 0;
    virtual std::string caption() const = 0;
    virtual void setFocus() = 0;

    std::function<void()> onClick;
};

}  // namespace toolkit
