#include "launch/ProgramStarter.h"

#include <filesystem>
#include <string>

#include "platform/PathText.h"

namespace launch {

bool ProgramStarter::namesExistingFile(std::string_view text) {
    std::error_code ignored;  // a path that cannot be examined is simply not a file
    return std::filesystem::exists(platform::PathText::fromUtf8(text), ignored);
}

std::string ProgramStarter::programOf(std::string_view commandLine) {
    return runsAsOneFile(commandLine) ? std::string(commandLine) : firstWordOf(commandLine);
}

}  // namespace launch
