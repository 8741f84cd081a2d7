// Every text of ours that the bar window shows, word for word. The bar's own tests check which
// one the user meets when and compare it with these.
#include "bar/BarMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/RecordFileError.h"

namespace bar_test {

namespace {

using bar::BarMessages;
using store::RecordFileError;
using store::SlotNumber;
using Reason = RecordFileError::Reason;

// Each row gives the clause for one reason, and the full message must be that clause followed by
// an ending that is the same for all four. A reworded clause therefore changes in one row, a
// reworded ending in one place below.
TEST(BarMessagesTest, AnUntrustedFileNamesItsOwnerAndTheWayOut) {
    struct UntrustedCase {
        Reason reason;
        // Has no full stop, because the full message carries on from it with a comma.
        std::string cause;
    };
    // In the last two rows the owner is named but is not the objection: what counts there is who
    // else may change the file or write its folder.
    const std::vector<UntrustedCase> cases = {
        {Reason::OwnedByOther, "/tmp/C12323.txt belongs to mallory, not to you"},
        {Reason::LinkOwnedByOther,
         "/tmp/C12323.txt is reached through a link that belongs to mallory, not to you"},
        {Reason::OpenToOthers,
         "/tmp/C12323.txt belongs to mallory, but other users may change or replace it"},
        {Reason::HardLinked,
         "/tmp/C12323.txt belongs to mallory, but it has another name too, and other users may "
         "write its folder"},
    };
    for (const UntrustedCase& c : cases) {
        // The error carries the reason and the owner's name but not the path, which is why each
        // message function takes the path as a second argument.
        const RecordFileError error = RecordFileError::untrusted(c.reason, "mallory");
        EXPECT_EQ(BarMessages::untrustedCause(error, "/tmp/C12323.txt"), c.cause);
        EXPECT_EQ(BarMessages::untrustedFile(error, "/tmp/C12323.txt"),
                  c.cause +
                      ", so its buttons start nothing and nothing is saved in it.\n\nStart Vornic "
                      "Bar in a folder of your own. If the folder is shared on purpose, add it "
                      "to VORNIC_BAR_TRUSTED_FOLDERS and start the bar again.");
    }
    // The long message above contains this same sentence and then adds the advice on shared
    // folders, so a new wording has to be made in both expectations.
    EXPECT_EQ(BarMessages::untrustedRemedy, "Start Vornic Bar in a folder of your own.");
}

TEST(BarMessagesTest, TheTitleAndADropTooLongToStart) {
    EXPECT_EQ(BarMessages::title, "Vornic Bar");
    // The count is written as plain digits, 1000 and not 1,000, unlike the fixed limit of 8,191 in
    // the next message.
    EXPECT_EQ(BarMessages::tooManyFiles(1000),
              "The program was not started: the 1000 dropped files make its command line longer "
              "than the system allows. Drop fewer files at a time.");
    // Only a count is passed in, so the function words the message without checking any limit: 3
    // is enough to test it.
    EXPECT_EQ(BarMessages::tooManyFilesForInterpreter(3),
              "The batch file was not started: the 3 dropped files make its command longer than "
              "the 8,191 characters that the command interpreter reads. Drop fewer files at a "
              "time.");
}

// A program that another user could have put there names its file and whose it is.
TEST(BarMessagesTest, AnUntrustedProgramNamesItsOwner) {
    struct UntrustedCase {
        Reason reason;
        std::string cause;
    };
    // The clauses are worded as for a record file; HardLinked has no row here.
    const std::vector<UntrustedCase> cases = {
        {Reason::OwnedByOther, "/tmp/shared/My belongs to mallory, not to you"},
        {Reason::LinkOwnedByOther,
         "/tmp/shared/My is reached through a link that belongs to mallory, not to "
         "you"},
        {Reason::OpenToOthers,
         "/tmp/shared/My belongs to mallory, but other users may change or replace it"},
    };
    for (const UntrustedCase& c : cases) {
        const RecordFileError error = RecordFileError::untrusted(c.reason, "mallory");
        // For OwnedByOther this gives "The program was not started: /tmp/shared/My belongs to
        // mallory, not to you, so another user could have put it there", and so on.
        EXPECT_EQ(BarMessages::untrustedProgram(error, "/tmp/shared/My"),
                  "The program was not started: " + c.cause +
                      ", so another user could have put it there to run in your name.\n\nPick "
                      "a program that belongs to you or to the system.");
    }
}

TEST(BarMessagesTest, ATooltipEndsWithTheSlotsKey) {
    // The stored text appears whole, arguments included, and the mark None adds nothing between it
    // and the line break.
    EXPECT_EQ(
        BarMessages::slotProgram("/usr/bin/xterm -e top", bar::ProgramMark::None, SlotNumber(3)),
        "/usr/bin/xterm -e top\nKey 3");
    EXPECT_EQ(BarMessages::slotProgram("/gone", bar::ProgramMark::NotFound, SlotNumber(8)),
              "/gone (not found)\nKey 8");
    EXPECT_EQ(BarMessages::slotProgram("/tmp/theirs", bar::ProgramMark::NotTrusted, SlotNumber(2)),
              "/tmp/theirs (not trusted)\nKey 2");
    EXPECT_EQ(BarMessages::emptySlot(SlotNumber(1)), "Empty slot\nKey 1");
    EXPECT_EQ(BarMessages::unreadableSlot("C12323.txt", SlotNumber(2)),
              "C12323.txt cannot be read\nKey 2");
}

}  // namespace

}  // namespace bar_test
