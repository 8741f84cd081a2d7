#include "toolkit/NamedControls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct Control {
    virtual ~Control() = default;
};
struct Button : Control {};
struct Box : Control {};

// Every backend hands its controls out through this lookup, so a wrong name or kind in a
// dialog's code fails the same way everywhere, naming the window and the control.
TEST(NamedControlsTest, AControlIsFoundByNameAsTheKindItWasMade) {
    Button ok;
    Box text;
    Button duplicate;
    toolkit::NamedControls<Control> controls("Form1");
    controls.add("Command1", ok);
    controls.add("Text1", text);
    controls.add("Command1", duplicate);

    EXPECT_EQ(&controls.find<Button>("Command1"), &ok);  // the first of a name answers
    EXPECT_EQ(&controls.find<Box>("Text1"), &text);
    EXPECT_EQ(&controls.find<Control>("Text1"), &text);

    const struct {
        const char* name;
        bool asBox;
    } wrong[] = {{"Command2", false}, {"command1", false}, {"", false}, {"Command1", true}};
    for (const auto& c : wrong) {
        try {
            if (c.asBox) {
                (void)controls.find<Box>(c.name);
            } else {
                (void)controls.find<Button>(c.name);
            }
            ADD_FAILURE() << c.name << " was found";
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Form1 has no such control: " + std::string(c.name));
        }
    }
}

}  // namespace
