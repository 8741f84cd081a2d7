// Windows shortcuts, made here through the shell's own link object as Explorer makes them,
// and read back.
#include "launch/ShortcutFile.h"

#include <windows.h>

#include <objbase.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/PathText.h"
#include "platform/Utf16.h"
#include "tests/support/SavedShortcut.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using launch::ShortcutFile;
using platform::PathText;
using platform::Utf16;
using support::SavedShortcut;
using support::ScratchDirectory;
namespace fs = std::filesystem;

// Creating and reading a link goes through COM, so COM is started on the thread that runs the test
// and stays up until the test body has ended.
class ShortcutFileTest : public ::testing::Test {
protected:
    ShortcutFileTest() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ShortcutFileTest() override { CoUninitialize(); }

    ScratchDirectory m_directory;
};

TEST_F(ShortcutFileTest, AShortcutGivesItsProgramAndItsArgumentsAsTheyStand) {
    const fs::path folder = m_directory.path() / L"Caf\u00e9 tools";
    fs::create_directories(folder);
    const fs::path program = folder / L"run \u0416.exe";
    ScratchDirectory::writeFile(program, "MZ");
    const struct {
        const wchar_t* arguments;
        std::string expected;
    } cases[] = {
        {L"", ""},
        {L"--fast", "--fast"},
        {L"\"two words\" C:\\dir\\ \\\"quoted\\\" 100%", R"("two words" C:\dir\ \"quoted\" 100%)"},
    };
    for (const auto& c : cases) {
        const fs::path shortcut = m_directory.path() / L"Start it.lnk";
        SavedShortcut::save(shortcut, program, c.arguments);
        SCOPED_TRACE(c.expected);
        // resolve takes its path as UTF-8, hence the conversion from the wide path.
        const auto target = ShortcutFile::resolve(PathText::utf8(shortcut));
        // The streamed error is evaluated only when the check fails, which is the one case in
        // which target holds an error.
        EXPECT_TRUE(target) << target.error().message();
        if (target) {
            EXPECT_EQ(fs::path(Utf16::fromUtf8(target->program)), program) << target->program;
            EXPECT_EQ(target->arguments, c.expected);
        }
    }
}

TEST_F(ShortcutFileTest, AFileThatIsNoShortcutIsRefused) {
    ScratchDirectory::writeFile("fake.lnk", "not a shortcut at all");
    ScratchDirectory::writeFile("empty.lnk", "");
    // The relative names above land in m_directory because it is the working directory. The last
    // path is the directory itself, which exists but is no file.
    for (const fs::path& path :
         {m_directory.path() / L"fake.lnk", m_directory.path() / L"empty.lnk",
          m_directory.path() / L"missing.lnk", m_directory.path()}) {
        EXPECT_FALSE(ShortcutFile::resolve(PathText::utf8(path))) << PathText::utf8(path);
    }
}

}  // namespace
