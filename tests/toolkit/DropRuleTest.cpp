#include "toolkit/DropRule.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "toolkit/CommandButton.h"

namespace {

using toolkit::DropAction;
using toolkit::DropAnswer;
using toolkit::DropItems;
using toolkit::DropRule;

// A button as every backend has it, with nothing drawn.
class Button final : public toolkit::CommandButton {
public:
    void setCaption(std::string_view /*caption*/) override {}
    std::string caption() const override { return {}; }
    void setFocus() override {}
};

// A button takes a drag only where it could take the drop as well.
TEST(DropRuleTest, AButtonTakesADragOnlyWithBothHandlersAndAsItAnswers) {
    const DropItems items{{"/home/me/notes.txt"}, false};
    const struct {
        bool dragHandler;
        bool dropHandler;
        DropAnswer handlerAnswer;
        DropAnswer answer;
    } cases[] = {
        {true, true, DropAnswer::Accept, DropAnswer::Accept},
        {true, true, DropAnswer::Refuse, DropAnswer::Refuse},
        {true, false, DropAnswer::Accept, DropAnswer::Refuse},
        {false, true, DropAnswer::Accept, DropAnswer::Refuse},
    };
    for (const auto& c : cases) {
        Button button;
        if (c.dragHandler) {
            button.onDragEnter = [&](const DropItems& offered) {
                EXPECT_EQ(offered.localFiles, items.localFiles);
                return c.handlerAnswer;
            };
        }
        if (c.dropHandler) {
            button.onDrop = [](const DropItems&) {};
        }
        EXPECT_EQ(DropRule::answer(button, items), c.answer)
            << c.dragHandler << c.dropHandler << static_cast<int>(c.handlerAnswer);
    }
}

// Never a move, after which the drag's source would delete what was dropped.
TEST(DropRuleTest, ADropIsACopyWhereOfferedElseALinkAndNeverAMove) {
    EXPECT_EQ(DropRule::action(true, true), DropAction::Copy);
    EXPECT_EQ(DropRule::action(true, false), DropAction::Copy);
    EXPECT_EQ(DropRule::action(false, true), DropAction::Link);
    EXPECT_EQ(DropRule::action(false, false), DropAction::None);  // a move alone
}

}  // namespace
