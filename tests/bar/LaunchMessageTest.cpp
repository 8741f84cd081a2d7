/*
 * Compares the full text of the messages LaunchMessage builds for a program that was not started
 * with literal wording, using counts, paths and owner names made up in the table.
 */
#include "bar/LaunchMessage.h"

#include <gtest/gtest.h>

#include <string>

#include "store/RecordFileError.h"

namespace {

using bar::LaunchMessage;
using store::RecordFileError;
using Reason = RecordFileError::Reason;

// The words of each message about a start, pinned once here; the other tests compare against
// these functions.
TEST(LaunchMessageTest, EachMessageNamesItsCause) {
    // Each message is built while the table is initialised, so the loop only compares finished
    // strings. A count is expected as bare digits, 1000 and not 1,000. The reason picks the
    // wording: OwnedByOther with "eve" gives "belongs to eve, not to you", while OpenToOthers with
    // "root" gives "belongs to root, but other users may change or replace it".
    const struct {
        std::string message;
        // Adjacent literals join with nothing between them, so a space at the end of a piece is
        // part of the expected text.
        std::string expected;
    } cases[] = {
        {LaunchMessage::tooManyFiles(1000),
         "The program was not started: the 1000 dropped files make its command line longer "
         "than the system allows. Drop fewer files at a time."},
        {LaunchMessage::tooManyFilesForInterpreter(3),
         "The batch file was not started: the 3 dropped files make its command longer than the "
         "8,191 characters that the command interpreter reads. Drop fewer files at a time."},
        {LaunchMessage::untrustedProgram(RecordFileError::untrusted(Reason::OwnedByOther, "eve"),
                                         "/tmp/shared/My"),
         "The program was not started: /tmp/shared/My belongs to eve, not to you, so another "
         "user could have put it there to run in your name.\n\nPick a program that belongs to "
         "you or to the system."},
        {LaunchMessage::untrustedProgram(
             RecordFileError::untrusted(Reason::LinkOwnedByOther, "eve"), "/tmp/link"),
         "The program was not started: /tmp/link is a link that belongs to eve, not to you, so "
         "another user could have put it there to run in your name.\n\nPick a program that "
         "belongs to you or to the system."},
        {LaunchMessage::untrustedProgram(RecordFileError::untrusted(Reason::OpenToOthers, "root"),
                                         "/srv/open/tool"),
         "The program was not started: /srv/open/tool belongs to root, but other users may "
         "change or replace it, so another user could have put it there to run in your "
         "name.\n\nPick a program that belongs to you or to the system."},
    };
    for (const auto& c : cases) {
        // A mismatch does not end the loop, so one run reports each row that differs.
        EXPECT_EQ(c.message, c.expected);
    }
}

}  // namespace
