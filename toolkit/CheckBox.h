#pragma once

namespace toolkit {

enum class CheckState { Unchecked = 0, Checked = 1 };

// The user's click toggles the box; code can set it too.
class CheckBox {
public:
    virtual ~CheckBox() = default;

    virtual CheckState value() const = 0;
    virtual void setValue(CheckState value) = 0;
};

}  // namespace toolkit
