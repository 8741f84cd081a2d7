/*
 * Answers questions about a dropped path after turning its UTF-8 text into a filesystem path; two
 * look at the disk, two only at the text.
 */
#include "launch/DroppedFile.h"

#include <filesystem>

#include "platform/AsciiCase.h"
#include "platform/PathText.h"

namespace launch {

bool DroppedFile::isLocalFileOrFolder(const std::string& path) {
    const std::filesystem::path file = platform::PathText::fromUtf8(path);
    std::error_code ignored;  // what cannot be examined is not passed on
    // Testing for a full path first keeps a relative one from being looked up in the current
    // folder.
    return file.is_absolute() && (std::filesystem::is_regular_file(file, ignored) ||
                                  std::filesystem::is_directory(file, ignored));
}

bool DroppedFile::isRegularFile(const std::string& path) {
    std::error_code ignored;  // what cannot be examined is not a program
    return std::filesystem::is_regular_file(platform::PathText::fromUtf8(path), ignored);
}

std::string DroppedFile::buttonNameOf(const std::string& path) {
    // Only the last extension goes: /opt/tool.tar.gz gives tool.tar.
    return platform::PathText::utf8(platform::PathText::fromUtf8(path).stem());
}

bool DroppedFile::hasExtension(const std::string& path, std::string_view wanted) {
    // The extension keeps its dot, so wanted needs one too: .exe matches setup.EXE, exe does not.
    return platform::AsciiCase::equalIgnoringCase(
        platform::PathText::utf8(platform::PathText::fromUtf8(path).extension()), wanted);
}

}  // namespace launch
