#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editing/EditingMessages.h"
#include "tests/editing/EditingTest.h"

namespace editing_test {

// A failed write keeps its window open with a message that says what happened and what was
// stored; in the picker and the name dialog it offers to try again or to give the edit up,
// and giving up brings the bar back as it was. Slot 2 holds "Old" and "/old/program".
class WriteFailureTest : public EditingTest {
protected:
    static constexpr std::string_view tryAgain = "Try Again";
    static constexpr std::string_view giveUp = "Give Up";

    WriteFailureTest();

    fake::FakeWindow& openPicker() { return EditingTest::openPicker(2, "Form13", "Form3"); }
    // Picks the file in the picker of slot 2 and presses OK; returns the name dialog.
    fake::FakeWindow& pickProgram(std::string_view file);
    // The window of the write that the action stands for, ready for its OK or Clear.
    fake::FakeWindow& windowFor(editing::StoreAction action);
    // The message box over the window, which must be there.
    static const fake::FakeMessage& messageOver(const fake::FakeWindow& window);
    void expectBackOnTheBar(const fake::FakeWindow& dialog,
                            const std::vector<std::string>& captionsBefore);

    std::string m_before;
};

}  // namespace editing_test
