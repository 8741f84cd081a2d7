/*
 * Feeds hand-built ACL byte strings to AccessControlList::parse and compares the outcome with a
 * table. A row passes either when parsing refuses the bytes as expected, or when it succeeds and
 * writers() then names the expected users, groups and everyone flag. AccessAcl builds the bytes,
 * so a row states entries and permissions, except where it damages the finished bytes on purpose.
 */
#include "platform/AccessControlList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/AccessAcl.h"

namespace {

using platform::AccessControlList;
using support::AccessAcl;
using Tag = AccessAcl::Tag;

// Handed to writers() by the caller; it differs from 4243, so a result shows whether the owning
// group or the named group was reported.
constexpr std::uint32_t owningGroup = 100;

// An empty Writers and no Writers are different outcomes: the first is a valid list in which
// nobody besides the owner may write, the second is a refusal.
struct ParseCase {
    const char* what;
    std::string bytes;
    // none: refused
    std::optional<AccessControlList::Writers> writers;
};

// Who may write besides the owner, as far as the mask lets each named entry and the owning
// group; and what is no ACL of the one version there is, which the trust checks then count as
// letting anyone write.
TEST(AccessControlListTest, GivesWhoMayWriteAfterTheMaskOrRefusesWhatIsNoAcl) {
    const AccessAcl::Entry user{Tag::User, AccessAcl::readWrite, 4242};
    const AccessAcl::Entry group{Tag::Group, AccessAcl::all, 4243};
    // Only the owner may write here, since 4 is read alone. The version and cut-short rows alter
    // this valid list in one place each, so nothing else can cause their refusal.
    const std::string basic =
        AccessAcl::bytes({{Tag::Owner, AccessAcl::all}, {Tag::OwningGroup, 4}, {Tag::Other, 4}});
    // Write is bit 2, so the mask 5 (4 + 1) clears it from both named entries and leaves no
    // writers. The replaced version word is given its length, 4, because its zero bytes would
    // otherwise end the string early.
    const std::vector<ParseCase> cases = {
        {"the three entries of the mode", basic, AccessControlList::Writers{}},
        {"a named user and group under a mask that writes",
         AccessAcl::bytes(AccessAcl::withEntries({user, group}, AccessAcl::readWrite)),
         AccessControlList::Writers{.users = {4242}, .groups = {4243}}},
        {"a mask that takes the write away",
         AccessAcl::bytes(AccessAcl::withEntries({user, group}, 5)), AccessControlList::Writers{}},
        {"an owning group that writes",
         AccessAcl::bytes({{Tag::Owner, AccessAcl::all},
                           {Tag::OwningGroup, AccessAcl::readWrite},
                           {Tag::Mask, AccessAcl::all},
                           {Tag::Other, 2}}),
         AccessControlList::Writers{.users = {}, .groups = {owningGroup}, .everyone = true}},
        {"empty", "", std::nullopt},
        {"a version word alone", AccessAcl::bytes({}), std::nullopt},
        {"another version", std::string("\x01\0\0\0", 4) + basic.substr(4), std::nullopt},
        {"cut short inside an entry", basic.substr(0, basic.size() - 1), std::nullopt},
        {"an unknown tag",
         AccessAcl::bytes({{Tag::Owner, 7},
                           {static_cast<Tag>(0x40), 7},
                           {Tag::OwningGroup, 4},
                           {Tag::Other, 4}}),
         std::nullopt},
        {"two owners",
         AccessAcl::bytes(
             {{Tag::Owner, 7}, {Tag::Owner, 7}, {Tag::OwningGroup, 4}, {Tag::Other, 4}}),
         std::nullopt},
        {"no entry for the others", AccessAcl::bytes({{Tag::Owner, 7}, {Tag::OwningGroup, 4}}),
         std::nullopt},
        {"two masks",
         AccessAcl::bytes({{Tag::Owner, 7},
                           {Tag::OwningGroup, 4},
                           {Tag::Mask, 0},
                           {Tag::Mask, 7},
                           {Tag::Other, 4}}),
         std::nullopt},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto list = AccessControlList::parse(c.bytes);
        // Must stay an ASSERT: past it, a parsed list implies that c.writers holds a value, which
        // the comparisons below dereference. A mismatch ends the whole test, so later rows do not
        // run.
        ASSERT_EQ(list.has_value(), c.writers.has_value());
        if (list) {
            const AccessControlList::Writers writers = list->writers(owningGroup);
            EXPECT_EQ(writers.users, c.writers->users);
            EXPECT_EQ(writers.groups, c.writers->groups);
            EXPECT_EQ(writers.everyone, c.writers->everyone);
        }
    }
}

}  // namespace
