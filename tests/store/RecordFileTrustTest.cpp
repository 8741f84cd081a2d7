// Which record file the store trusts on Linux. A file that another user controls still shows
// its names, but it neither says what runs nor takes a write. The cases that need a file or
// link of another user run as root only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/RecordFile.h"
#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "store/TrustRule.h"
#include "tests/support/AccessAcl.h"
#include "tests/support/OtherUser.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/StoredPath.h"

namespace {

namespace fs = std::filesystem;
using store::RecordFileError;
using store::SlotNumber;
using store::SlotStore;
using support::AccessAcl;
using support::OtherUser;
using support::RecordBytes;
using support::ScratchDirectory;
using Kind = RecordFileError::Kind;
using Reason = RecordFileError::Reason;

// The name under which the store finds its record file in the current directory. A case that keeps
// the bytes under another name gets the store there through a link of this name.
constexpr const char* fileName = "C12323.txt";
constexpr uid_t otherUser = OtherUser::id;

// Sets the variable for the object's lifetime and then puts back what was there.
class ScopedVariable {
public:
    // The old value is copied into a string before set runs, because a later setenv or unsetenv
    // may change or free the text that getenv points at.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        set(value);
    }
    ~ScopedVariable() { set(m_old); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // No value means the variable is removed, which is not the same as setting it to an empty
    // text: getenv gives null for the first and "" for the second. The 1 lets setenv overwrite a
    // value that is already there.
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(m_name, value->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    const char* m_name;
    // Without a value when the variable was not set at all, so that this state can be told from a
    // variable that was set but empty.
    std::optional<std::string> m_old;
};

// One store serves all cases of a test. It is built before the first case folder exists, so moving
// the current directory is what points it at the next record file, and it has to look the name up
// again at each access.
class RecordFileTrustTest : public ::testing::Test {
protected:
    RecordFileTrustTest() {
        // Slot 1 has its name in record 3 and its path in record 11. The name of slot 2, which the
        // write attempts aim at, is in record 4.
        RecordBytes::put(m_stored, 3, RecordBytes::field("Firefox"));
        RecordBytes::put(m_stored, 11, RecordBytes::field("/planted/script"));
        RecordBytes::put(m_stored, 20, "");
        fs::create_directory(m_elsewhere);
    }

    // A fresh folder for one case, made the current directory.
    fs::path enterCaseFolder() {
        // The counter goes up before the name is built, so the first folder is case1. The setUp
        // functions run after this and use the same number to keep apart the names they make in
        // the shared m_elsewhere.
        fs::path folder = m_directory.path() / ("case" + std::to_string(++m_cases));
        fs::create_directory(folder);
        // The current directory belongs to the whole process, so from here on relative names such
        // as fileName, in the tests as well as in the store, mean this folder.
        fs::current_path(folder);
        return folder;
    }
    void leaveCaseFolder() const { fs::current_path(m_directory.path()); }
    // All planted files hold the same bytes, so a test can compare a file with m_stored afterwards
    // to see that a refused write left it alone.
    void plant(const fs::path& path) const { ScratchDirectory::writeFile(path, m_stored); }

    // What a file that is not trusted gives: its names where it can be read, and a refusal
    // for everything that decides what runs or changes it.
    void expectUntrusted(const char* what, Reason reason, const std::string& owner,
                         bool namesShow) const {
        // The assertion below must hold before error() may be read. When it fails it leaves just
        // this helper, and the calling test goes on.
        const auto trust = m_store.checkTrust();
        ASSERT_FALSE(trust.has_value()) << what;
        EXPECT_EQ(trust.error().kind(), Kind::Untrusted) << what;
        EXPECT_EQ(trust.error().reason(), reason) << what;
        EXPECT_EQ(trust.error().owner(), owner) << what;
        if (namesShow) {
            EXPECT_EQ(m_store.loadName(SlotNumber(1)).value_or("?"), "Firefox") << what;
            // The path may still be displayed through shown, while read, which gives what would be
            // started, is refused further down for the same record.
            EXPECT_EQ(support::StoredPath::shown(m_store, SlotNumber(1)).value_or("?"),
                      "/planted/script")
                << what;
        } else {
            // Names are withheld in the cases where another user's link leads to the file: its
            // target may be any private file of the user, whose text should not turn up as names.
            EXPECT_FALSE(m_store.loadName(SlotNumber(1)).has_value()) << what;
        }
        // Reading the path to start it is refused like the four changes. The changes touch both
        // slots, so a single one that got through would alter the bytes that the callers compare
        // with m_stored.
        const auto path = support::StoredPath::read(m_store, SlotNumber(1));
        const auto named = m_store.writeName(SlotNumber(2), "Mine");
        const auto pathed = m_store.writePath(SlotNumber(2), "/bin/true");
        const auto cleared = m_store.clearSlot(SlotNumber(1));
        const auto swapped = m_store.swapSlots(SlotNumber(1), SlotNumber(2));
        for (const RecordFileError* error :
             {&path.error(), &named.error(), &pathed.error(), &cleared.error(), &swapped.error()}) {
            EXPECT_EQ(error->kind(), Kind::Untrusted) << what;
            EXPECT_EQ(error->reason(), reason) << what;
        }
    }

    ScratchDirectory m_directory;
    // Built from m_directory, so it must stay declared after it: members are initialised in the
    // order of their declaration. The folder itself is made in the constructor's body.
    const fs::path m_elsewhere = m_directory.path() / "elsewhere";
    const SlotStore m_store;
    std::string m_stored;
    int m_cases = 0;
};

// One arrangement of file, folder and links, with the verdict that the store must reach on it. The
// owner and namesShow matter only where distrust has a value.
struct PlaceCase {
    const char* what;
    // Giving a file, link or folder to another user takes root. Without it such a case is reported
    // as skipped and the rest still run.
    bool needsRoot;
    // Makes the record file in the folder and returns the file that holds its bytes.
    std::function<fs::path(const fs::path& folder)> setUp;
    std::optional<Reason> distrust;  // none: trusted
    // The default fits the cases where the file is the user's own and the trouble lies in who else
    // may write or in a hard link: the error then names the user as owner.
    uid_t owner = ::geteuid();       // of the file, or the link, not trusted
    bool namesShow = true;
};

// Every access checks the file it opened: who owns it, who may write it and its folder, and
// whose link stands in its place. What is not trusted is never written, wherever it leads.
TEST_F(RecordFileTrustTest, OnlyAFileThatTheUserControlsSaysWhatRunsAndTakesWrites) {
    const auto here = [this](const fs::path& folder) {
        plant(folder / fileName);
        return folder / fileName;
    };
    // The lambda that comes back runs long after this call has ended, so it holds its own copies
    // of here and mode. The file is planted first and the folder's mode is changed after that.
    const auto withFolderMode = [here](fs::perms mode) {
        return [here, mode](const fs::path& folder) {
            fs::path file = here(folder);
            fs::permissions(folder, mode);
            return file;
        };
    };
    // Builds a setUp that plants a file in m_elsewhere and links the record file's name to it.
    // With ("theirs.txt", false, true) the link stays the user's and the file goes to the other
    // user, so the reason is OwnedByOther. The parameters are captured by value because they are
    // gone when the lambda runs.
    const auto linkedTo = [this](const char* target, bool othersLink, bool othersFile) {
        return [=, this](const fs::path& folder) {
            fs::path file = m_elsewhere / target;
            plant(file);
            if (othersFile) {
                OtherUser::giveAway(file);
            }
            fs::create_symlink(file, folder / fileName);
            if (othersLink) {
                // This has to change the owner of the link itself and not of the file behind it,
                // or the case would end in OwnedByOther instead of LinkOwnedByOther.
                OtherUser::giveAway(folder / fileName);
            }
            return file;
        };
    };
    // Mode 0777. Anyone who may write a folder may also rename another file over the record file,
    // unless the sticky bit (01777) limits that to the owner of the file, the owner of the folder
    // and root. Hence the plain mode is refused and the sticky one is trusted.
    const fs::perms anyoneMayWrite = fs::perms::all;
    const std::vector<PlaceCase> cases = {
        {"the user's own file in the user's own folder", false, here, std::nullopt},
        {"a file of another user", true,
         [here](const fs::path& folder) {
             fs::path file = here(folder);
             OtherUser::giveAway(file);
             return file;
         },
         Reason::OwnedByOther, otherUser},
        {"another user's file in a folder like /tmp", true,
         [here](const fs::path& folder) {
             fs::path file = here(folder);
             OtherUser::giveAway(file);
             // The same mode as in the trusted sticky case further down, so the folder is no
             // obstacle here and the file's owner alone decides.
             fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
             return file;
         },
         Reason::OwnedByOther, otherUser},
        {"another user's link to the user's own notes", true, linkedTo("notes.txt", true, false),
         Reason::LinkOwnedByOther, otherUser, false},
        {"the user's own link to the user's own file elsewhere", false,
         linkedTo("mine.txt", false, false), std::nullopt},
        {"the user's own link to another user's file", true, linkedTo("theirs.txt", false, true),
         Reason::OwnedByOther, otherUser},
        {"a folder anyone may write, without the sticky bit", false, withFolderMode(anyoneMayWrite),
         Reason::OpenToOthers},
        {"a folder anyone may write, with the sticky bit", false,
         withFolderMode(anyoneMayWrite | fs::perms::sticky_bit), std::nullopt},
        {"a folder that another group may write", true,
         [here](const fs::path& folder) {
             fs::path file = here(folder);
             // An EXPECT and not an ASSERT, since an ASSERT returns without a value and this
             // lambda must return a path.
             EXPECT_EQ(::chown(folder.c_str(), ::geteuid(), OtherUser::group), 0);
             // 0777 without 0002 gives 0775: others may not write the folder, but its group may,
             // and that is now the other user's group.
             fs::permissions(folder, fs::perms::all & ~fs::perms::others_write);
             return file;
         },
         Reason::OpenToOthers},
        {"a folder of another user, even with the sticky bit", true,
         [here](const fs::path& folder) {
             fs::path file = here(folder);
             OtherUser::giveAway(folder);
             // Mode 01700 shuts out everyone but the folder's owner. That owner is the other user,
             // and the sticky bit does not stop a folder's owner from replacing files in it. The
             // file still belongs to the user, so the default owner stands.
             fs::permissions(folder, fs::perms::owner_all | fs::perms::sticky_bit);
             return file;
         },
         Reason::OpenToOthers},
        {"a file that anyone may write", false,
         [here](const fs::path& folder) {
             fs::path file = here(folder);
             // Adds 0002 to the mode the file was made with. The folder stays the user's own and
             // closed, so the file's mode alone brings the refusal.
             fs::permissions(file, fs::perms::others_write, fs::perm_options::add);
             return file;
         },
         Reason::OpenToOthers},
        {"the user's link to another user's link to the user's thesis", true,
         [this](const fs::path& folder) {
             fs::path thesis = m_elsewhere / "thesis.txt";
             plant(thesis);
             // The chain is record file, their link, thesis. Both its first link and the file at
             // its end are the user's, so looking at these two alone would miss the link in the
             // middle.
             const fs::path theirs = m_elsewhere / ("their-link" + std::to_string(m_cases));
             fs::create_symlink(thesis, theirs);
             OtherUser::giveAway(theirs);
             fs::create_symlink(theirs, folder / fileName);
             return thesis;
         },
         Reason::LinkOwnedByOther, otherUser, false},
        {"the user's link through another user's link to a folder", true,
         [this](const fs::path& folder) {
             const fs::path real = m_elsewhere / ("real" + std::to_string(m_cases));
             fs::create_directory(real);
             plant(real / "rec");
             // Here the other user's link is a folder within the path and not its last part: the
             // record file leads to their-folder/rec, and their-folder leads to real. Links in the
             // folder parts of a target must be judged too.
             const fs::path theirs = m_elsewhere / ("their-folder" + std::to_string(m_cases));
             fs::create_directory_symlink(real, theirs);
             OtherUser::giveAway(theirs);
             fs::create_symlink(theirs / "rec", folder / fileName);
             return real / "rec";
         },
         Reason::LinkOwnedByOther, otherUser, false},
        {"the user's link to the user's file in another user's folder like /tmp", true,
         [this](const fs::path& folder) {
             const fs::path theirs = m_elsewhere / ("their-tmp" + std::to_string(m_cases));
             fs::create_directory(theirs);
             plant(theirs / "rec");
             OtherUser::giveAway(theirs);
             // The folder holding the link is the user's, so the folder that is refused is the one
             // where the chain ends. Its sticky bit does not help, as it belongs to the other
             // user.
             fs::permissions(theirs, fs::perms::all | fs::perms::sticky_bit);
             fs::create_symlink(theirs / "rec", folder / fileName);
             return theirs / "rec";
         },
         Reason::OpenToOthers},
        {"a chain of the user's own links, relative ones among them", false,
         [this](const fs::path& folder) {
             const std::string n = std::to_string(m_cases);
             fs::path file = m_elsewhere / ("chained" + n);
             plant(file);
             // Links are made from the last hop to the first: the record file leads to ../hop1,
             // that to elsewhere/hop2, and that to the chained file beside it. A relative target
             // counts from the folder that holds the link, not from the current directory.
             fs::create_symlink(file.filename(), m_elsewhere / ("hop2-" + n));
             fs::create_symlink(m_elsewhere.filename() / ("hop2-" + n),
                                m_directory.path() / ("hop1-" + n));
             fs::create_symlink(fs::path("..") / ("hop1-" + n), folder / fileName);
             return file;
         },
         std::nullopt},
        {"a hard link to the user's thesis in a folder like /tmp", false,
         [this](const fs::path& folder) {
             fs::path thesis = m_elsewhere / ("hard-thesis" + std::to_string(m_cases));
             plant(thesis);
             fs::create_hard_link(thesis, folder / fileName);
             // In a folder open to all, somebody else could have put the hard link there. The
             // file's owner and mode look right under either name, so its link count of 2 is the
             // one sign.
             fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
             return thesis;
         },
         Reason::HardLinked},
        {"a hard link to the user's own file in the user's own folder", false,
         [this](const fs::path& folder) {
             fs::path other = m_elsewhere / ("hard-mine" + std::to_string(m_cases));
             plant(other);
             // The link count is 2 here as well, but nobody else can write this folder, so the
             // user must have made the link and the file is trusted.
             fs::create_hard_link(other, folder / fileName);
             return other;
         },
         std::nullopt},
    };
    for (const PlaceCase& c : cases) {
        if (c.needsRoot && !OtherUser::canGiveAway()) {
            std::cout << "skipped without root: " << c.what << '\n';
            continue;
        }
        // The argument is evaluated first, so the case folder is current and m_cases is raised
        // before setUp runs. What comes back is the file at the end of the links, so the checks
        // below look at the bytes a write would really reach.
        const fs::path holder = c.setUp(enterCaseFolder());
        if (c.distrust) {
            expectUntrusted(c.what, *c.distrust, OtherUser::accountName(c.owner), c.namesShow);
            EXPECT_EQ(ScratchDirectory::readFile(holder), m_stored) << c.what << ": written";
        } else {
            EXPECT_TRUE(m_store.checkTrust().has_value()) << c.what;
            EXPECT_EQ(support::StoredPath::read(m_store, SlotNumber(1)).value_or("?"),
                      "/planted/script")
                << c.what;
            EXPECT_TRUE(m_store.writeName(SlotNumber(2), "Mine")) << c.what;
            // The field for "Mine" takes six bytes: the four letters and two more that the field
            // adds. Reading them from holder at record 4, slot 2's name, proves that the write
            // went through the links into that file.
            EXPECT_EQ(ScratchDirectory::readFile(holder).substr(RecordBytes::offset(4), 6),
                      RecordBytes::field("Mine"))
                << c.what;
        }
        leaveCaseFolder();
    }
}

// A missing file is made afresh, never through a link, which would make its target: a link
// that leads nowhere makes nothing and is no missing folder either.
TEST_F(RecordFileTrustTest, ANewFileIsNeverMadeThroughALink) {
    // The folder of this target does exist, so opening the link with leave to create would succeed
    // and make the file. That is what lets the check for its absence further down catch such an
    // open.
    const fs::path target = m_elsewhere / "made-through-a-link";
    for (const bool othersLink : {false, true}) {
        if (othersLink && !OtherUser::canGiveAway()) {
            std::cout << "skipped without root: another user's dangling link\n";
            continue;
        }
        enterCaseFolder();
        fs::create_symlink(target, fileName);
        if (othersLink) {
            OtherUser::giveAway(fileName);
        }
        const auto name = m_store.loadName(SlotNumber(1));
        const auto written = m_store.writeName(SlotNumber(1), "Mine");
        const auto trust = m_store.checkTrust();
        for (const auto* error : {&name.error(), &written.error(), &trust.error()}) {
            if (othersLink) {
                EXPECT_EQ(error->kind(), Kind::Untrusted);
                EXPECT_EQ(error->reason(), Reason::LinkOwnedByOther);
            } else {
                // A dangling link of the user's own is no question of trust. It gives the plain
                // error for a file that is not there, with no reason attached.
                EXPECT_EQ(error->kind(), Kind::CannotOpen);
                EXPECT_EQ(error->reason(), Reason::Unknown);
                EXPECT_EQ(error->cause(), std::errc::no_such_file_or_directory);
            }
        }
        EXPECT_FALSE(fs::exists(target))
            << (othersLink ? "another user's" : "the user's") << " link";
        // Unlike exists, is_symlink looks at the link and not at its target, so this also shows
        // that the failed write did not put a regular file in the link's place.
        EXPECT_TRUE(fs::is_symlink(fileName));
        leaveCaseFolder();
    }

    enterCaseFolder();  // with no link, the file is made, the user's own
    ASSERT_TRUE(m_store.makeFile());
    ASSERT_TRUE(m_store.checkTrust());
    // Making the file writes no records: it starts with zero bytes, and this empty file already
    // counts as trusted.
    EXPECT_EQ(fs::file_size(fileName), 0u);
    leaveCaseFolder();
}

// The check is made on the file that each access opened, so a file swapped in after the
// bar started is refused at the next access, and its names still show.
TEST_F(RecordFileTrustTest, AFileSwappedInByAnotherUserIsRefusedAtTheNextAccess) {
    if (!OtherUser::canGiveAway()) {
        GTEST_SKIP() << "only root can make a file of another user";
    }
    enterCaseFolder();
    // Differs from m_stored in slot 1's path alone, so the path that is read tells which of the
    // two files answered.
    std::string mine = m_stored;
    RecordBytes::put(mine, 11, RecordBytes::field("/usr/bin/mine"));
    ScratchDirectory::writeFile(fileName, mine);
    // The store has accepted the file once by now. The refusal after the swap therefore shows that
    // it does not carry an earlier verdict over to the next access.
    ASSERT_EQ(support::StoredPath::read(m_store, SlotNumber(1)).value_or("?"), "/usr/bin/mine");

    plant("swap");
    OtherUser::giveAway("swap");
    // The rename puts another file behind the same name in one step, and it keeps the owner given
    // to it above. The store object stays the same throughout.
    fs::rename("swap", fileName);
    expectUntrusted("swapped", Reason::OwnedByOther, OtherUser::accountName(otherUser), true);
    EXPECT_EQ(ScratchDirectory::readFile(fileName), m_stored);
    leaveCaseFolder();
}

// One value of the variable that names shared folders, and whether it makes the folder of the case
// trusted. The value is made by a function because the folder's path is not known until the case
// runs.
struct SharedCase {
    const char* what;
    std::function<std::string(const fs::path& folder)> variable;
    bool trusted;
};

// A folder that the user names as shared on purpose is trusted whoever owns its file and
// whoever may write it; the name must lead to that very folder, and a relative one counts
// for nothing, since it would name a different folder wherever the bar starts.
TEST_F(RecordFileTrustTest, AFolderNamedAsSharedIsTrustedWhoeverOwnsItsFile) {
    // The variable holds a list parted by colons. The third case mixes in a folder that does not
    // exist, empty entries and a colon at the end, and none of these may keep the folder itself
    // from being found.
    const std::vector<SharedCase> cases = {
        {"unset", [](const fs::path&) { return std::string(); }, false},
        {"the folder", [](const fs::path& folder) { return folder.string(); }, true},
        {"the folder among others",
         [](const fs::path& folder) { return "/nonexistent::/usr:" + folder.string() + ":"; },
         true},
        {"a link to the folder",
         [this](const fs::path& folder) {
             const fs::path alias = m_directory.path() / "alias";
             // Removing a name that is not there merely returns false, so this needs no check
             // beforehand.
             fs::remove(alias);
             fs::create_directory_symlink(folder, alias);
             return alias.string();
         },
         true},
        {"the folder by a relative name", [](const fs::path&) { return std::string("."); }, false},
        {"another folder", [this](const fs::path&) { return m_elsewhere.string(); }, false},
    };
    for (const SharedCase& c : cases) {
        const fs::path folder = enterCaseFolder();
        plant(fileName);
        // Without root the file stays the user's, but the folder's mode of 0777 set below is
        // enough to make it untrusted. So no case has to be skipped: as root there are two grounds
        // for refusal, otherwise one.
        if (OtherUser::canGiveAway()) {
            OtherUser::giveAway(fileName);
        }
        fs::permissions(folder, fs::perms::all);
        // An empty text from the case means that the variable is not set: it is passed on as no
        // value, and ScopedVariable then removes the variable.
        const std::string value = c.variable(folder);
        const ScopedVariable shared(std::string(store::RecordFile::trustedFoldersVariable).c_str(),
                                    value.empty() ? std::nullopt : std::optional(value));
        EXPECT_EQ(m_store.checkTrust().has_value(), c.trusted) << c.what;
        EXPECT_EQ(support::StoredPath::read(m_store, SlotNumber(1)).has_value(), c.trusted)
            << c.what;
        EXPECT_EQ(m_store.writeName(SlotNumber(2), "Mine").has_value(), c.trusted) << c.what;
        leaveCaseFolder();
    }
}

// Naming a folder as shared relaxes whom its file must belong to, never whose links lead to
// it: a teammate's link there to the user's notes is refused, and the notes keep their bytes.
TEST_F(RecordFileTrustTest, InAFolderNamedAsSharedAnotherUsersLinkIsStillRefused) {
    if (!OtherUser::canGiveAway()) {
        GTEST_SKIP() << "only root can make a link of another user";
    }
    const fs::path folder = enterCaseFolder();
    const ScopedVariable shared(std::string(store::RecordFile::trustedFoldersVariable).c_str(),
                                folder.string());
    const fs::path notes = m_elsewhere / "notes.txt";
    plant(notes);
    fs::create_symlink(notes, fileName);
    OtherUser::giveAway(fileName);
    expectUntrusted("a teammate's link", Reason::LinkOwnedByOther,
                    OtherUser::accountName(otherUser), false);
    EXPECT_EQ(ScratchDirectory::readFile(notes), m_stored);
    leaveCaseFolder();
}

// As the kernel does, a chain of more than 40 links is refused, even of the user's own.
TEST_F(RecordFileTrustTest, AChainOfLinksIsFollowedUpToTheKernelsLimit) {
    for (const int links : {40, 41}) {
        const fs::path folder = enterCaseFolder();
        plant("file");
        fs::path previous = "file";
        // Makes one link fewer than the count, since the record file's own name is the last one:
        // for 40 the loop makes link1 to link39 and the line after it the fortieth. The targets
        // are relative and lie in the same folder.
        for (int link = 1; link < links; ++link) {
            const fs::path name = "link" + std::to_string(link);
            fs::create_symlink(previous, name);
            previous = name;
        }
        fs::create_symlink(previous, fileName);
        const auto path = support::StoredPath::read(m_store, SlotNumber(1));
        if (links == 40) {
            EXPECT_EQ(path.value_or("?"), "/planted/script");
        } else {
            ASSERT_FALSE(path.has_value());
            // All the links are the user's own, so a chain that is too long is a failure to open
            // and not a lack of trust.
            EXPECT_EQ(path.error().kind(), Kind::CannotOpen);
            EXPECT_EQ(path.error().cause(), std::errc::too_many_symbolic_link_levels);
        }
        leaveCaseFolder();
    }
}

struct AclCase {
    const char* what;
    // Sets the ACL of the file, made beforehand unless the store makes it, or of its folder.
    std::function<void(const fs::path& folder, const fs::path& file)> setUp;
    // True for the default ACL: that is copied to a file at the moment it is made and would leave
    // one planted beforehand unchanged.
    bool storeMakesTheFile;
    bool trusted;
};

// A named user or group of an ACL may write as the mode bits say nothing of: the group bits
// show only the ACL's mask. So another user whom an ACL lets write the file or its folder
// makes it untrusted, as far as the mask lets that user write, and so does a default ACL of
// the folder that the file the bar makes inherits.
TEST_F(RecordFileTrustTest, AnAclThatLetsAnotherUserWriteMakesTheFileUntrusted) {
    // An empty text means that ACLs work in the scratch folder. Otherwise the whole test is
    // skipped with the reason given, since none of its cases could be set up.
    if (const std::string reason = AccessAcl::unsupportedReason(m_directory.path());
        !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    using Tag = AccessAcl::Tag;
    // The extra entries come in as a reference to a temporary list, so the lambda copies them to
    // have them still when the case runs.
    const auto onFile = [](const std::vector<AccessAcl::Entry>& extra, std::uint16_t mask) {
        return [=](const fs::path&, const fs::path& file) {
            AccessAcl::setAccess(file, AccessAcl::withEntries(extra, mask));
        };
    };
    const AccessAcl::Entry otherMayWrite{Tag::User, AccessAcl::readWrite, otherUser};
    // An entry counts only as far as the mask allows. Another user with read and write (6) under a
    // mask of 4 keeps 6 & 4 = 4, which is reading alone, so that file stays trusted. The user's
    // own entry keeps its write under a mask of 6, but it lets in nobody new.
    const std::vector<AclCase> cases = {
        {"another user may write the file", onFile({otherMayWrite}, AccessAcl::readWrite), false,
         false},
        {"another group may write the file",
         onFile({{Tag::Group, AccessAcl::readWrite, OtherUser::group}}, AccessAcl::readWrite),
         false, false},
        {"the mask takes another user's write away", onFile({otherMayWrite}, 4), false, true},
        {"the user's own entry", onFile({{Tag::User, AccessAcl::readWrite, ::geteuid()}}, 6), false,
         true},
        {"another user may write the folder, and so rename another file to the record file's",
         [](const fs::path& folder, const fs::path&) {
             AccessAcl::setAccess(
                 folder,
                 AccessAcl::withEntries({{Tag::User, AccessAcl::all, otherUser}}, AccessAcl::all));
         },
         false, false},
        {"another user may write the folder, which has the sticky bit",
         [](const fs::path& folder, const fs::path&) {
             AccessAcl::setAccess(
                 folder,
                 AccessAcl::withEntries({{Tag::User, AccessAcl::all, otherUser}}, AccessAcl::all));
             // Added to the mode, not put in its place: on a folder with an ACL the group bits are
             // the mask, and replacing the mode would take the other user's write away. The case
             // would then prove nothing about the sticky bit.
             fs::permissions(folder, fs::perms::sticky_bit, fs::perm_options::add);
         },
         false, true},
        {"the folder's default ACL lets another user write what is made in it",
         [](const fs::path& folder, const fs::path&) {
             // A default ACL does not change who may write the folder itself, so the folder passes
             // and the fault shows only in the file made in it.
             AccessAcl::setDefault(
                 folder, AccessAcl::withEntries({{Tag::User, AccessAcl::readWrite, otherUser}},
                                                AccessAcl::readWrite));
         },
         true, false},
    };
    for (const AclCase& c : cases) {
        const fs::path folder = enterCaseFolder();
        const fs::path file = folder / fileName;
        if (!c.storeMakesTheFile) {
            plant(file);
        }
        c.setUp(folder, file);
        if (c.storeMakesTheFile) {
            // Must come after setUp, or the new file would inherit nothing. Making it succeeds
            // even though it is untrusted from the start, which the check that follows has to
            // notice.
            ASSERT_TRUE(m_store.makeFile()) << c.what;  // as the bar's start does
        }
        const auto trust = m_store.checkTrust();
        EXPECT_TRUE(fs::exists(file)) << c.what;
        // Taken from the file and not from m_stored, because a file that the store made does not
        // hold the planted bytes.
        const std::string before = ScratchDirectory::readFile(file);
        const auto written = m_store.writeName(SlotNumber(2), "Mine");
        const auto path = support::StoredPath::read(m_store, SlotNumber(1));
        EXPECT_EQ(trust.has_value(), c.trusted) << c.what;
        EXPECT_EQ(written.has_value(), c.trusted) << c.what;
        EXPECT_EQ(path.has_value(), c.trusted) << c.what;
        if (!c.trusted && !path) {
            EXPECT_EQ(path.error().kind(), Kind::Untrusted) << c.what;
            EXPECT_EQ(path.error().reason(), Reason::OpenToOthers) << c.what;
        }
        if (!c.trusted) {
            EXPECT_EQ(ScratchDirectory::readFile(file), before) << c.what << ": written";
        }
        leaveCaseFolder();
    }
}

// Like PlaceCase, but for a path handed straight to the check, so setUp returns the name to judge,
// which may be a link, and not the file behind it.
struct CheckCase {
    const char* what;
    bool needsRoot;
    std::function<fs::path(const fs::path& folder)> setUp;  // returns the path to check
    std::optional<Reason> distrust;                         // none: trusted
};

// Any other file that decides what runs is judged by the same rule through TrustRule::check:
// the same links, ACLs, hard links and folders count, and root's files may be trusted too.
TEST_F(RecordFileTrustTest, AnyFileIsJudgedByTheSameRule) {
    const auto mine = [this](const fs::path& folder) {
        plant(folder / "tool");
        return folder / "tool";
    };
    const std::vector<CheckCase> cases = {
        {"the user's own file", false, mine, std::nullopt},
        {"another user's file", true,
         [mine](const fs::path& folder) {
             fs::path tool = mine(folder);
             OtherUser::giveAway(tool);
             return tool;
         },
         Reason::OwnedByOther},
        {"another user's link to the user's file", true,
         [mine](const fs::path& folder) {
             mine(folder);
             // The target is relative to the folder of the link, so it means the tool planted
             // beside it. The link's path is returned, since the check must see the link in order
             // to refuse it.
             fs::create_symlink("tool", folder / "their-link");
             OtherUser::giveAway(folder / "their-link");
             return folder / "their-link";
         },
         Reason::LinkOwnedByOther},
        {"a file in a folder that anyone may write", false,
         [mine](const fs::path& folder) {
             fs::path tool = mine(folder);
             fs::permissions(folder, fs::perms::all);
             return tool;
         },
         Reason::OpenToOthers},
        {"a hard link in a folder like /tmp", false,
         [this, mine](const fs::path& folder) {
             fs::path tool = mine(folder);
             // The second name goes elsewhere and the checked one stays in the open folder, the
             // other way round from the record file's case. A hard link has no first or second
             // name, so the verdict must be the same.
             fs::create_hard_link(tool, m_elsewhere / ("tool" + std::to_string(m_cases)));
             fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
             return tool;
         },
         Reason::HardLinked},
    };
    for (const CheckCase& c : cases) {
        if (c.needsRoot && !OtherUser::canGiveAway()) {
            std::cout << "skipped without root: " << c.what << '\n';
            continue;
        }
        const fs::path path = c.setUp(enterCaseFolder());
        const auto checked = store::TrustRule::check(path, store::TrustRule::Owners::UserOrRoot);
        EXPECT_EQ(checked.has_value(), !c.distrust.has_value()) << c.what;
        // Looks at the error only when there is one and a reason is expected. Any mismatch between
        // the two was already reported by the line before.
        if (!checked && c.distrust) {
            EXPECT_EQ(checked.error().kind(), Kind::Untrusted) << c.what;
            EXPECT_EQ(checked.error().reason(), *c.distrust) << c.what;
        }
        leaveCaseFolder();
    }
    // A file that does not exist comes back as an error with the system's cause and is not taken
    // for trusted, so a caller can tell it from a refusal.
    const auto missing =
        store::TrustRule::check(m_elsewhere / "missing", store::TrustRule::Owners::UserOrRoot);
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().cause(), std::errc::no_such_file_or_directory);
}

}  // namespace
