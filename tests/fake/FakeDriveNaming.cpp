/*
 * Answers questions about drives by asking the toolkit for the root of a path; drive, root, first
 * folder and top are all that same text here.
 */
#include "tests/fake/FakeDriveNaming.h"

#include "platform/PathSeparator.h"
#include "tests/fake/FakeToolkit.h"

namespace fake {

FakeDriveNaming::FakeDriveNaming(const FakeToolkit& toolkit) : m_toolkit(toolkit) {}

// A root may be named without its separator, but an empty text names nothing, as in the
// real lists.
bool FakeDriveNaming::isDrive(std::string_view text) const {
    // With the root "C:\", both "C:\" and "C:" match, the latter once the separator is added. With
    // the root "/", an empty text would match the same way, hence the check for it.
    const std::string drive = driveOf(text);
    return !text.empty() && !drive.empty() &&
           (text == drive || std::string(text) + platform::pathSeparator == drive);
}

std::string FakeDriveNaming::driveOf(std::string_view path) const {
    return m_toolkit.driveOf(path);
}

std::string FakeDriveNaming::rootOf(std::string_view drive) const { return std::string(drive); }

std::string FakeDriveNaming::firstFolderOf(std::string_view drive) const { return rootOf(drive); }

std::string FakeDriveNaming::topOf(std::string_view path) const { return driveOf(path); }

std::string FakeDriveNaming::normalized(std::string_view path) const {
    std::string normal(path);
    // With a slash as separator, "/usr//" becomes "/usr", while "/" keeps its one character and
    // does not become empty.
    while (normal.size() > 1 && normal.ends_with(platform::pathSeparator)) {
        normal.pop_back();
    }
    return normal;
}

}  // namespace fake
