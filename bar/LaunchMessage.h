#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace store {
class RecordFileError;
}

namespace bar {

// What the user reads where a slot's program was not started for a cause that neither the
// drop cursor nor the tooltip could show before.
class LaunchMessage {
public:
    // The dropped files make the command line longer than the system passes on.
    static std::string tooManyFiles(std::size_t count);
    // They make a batch file's command line longer than the command interpreter reads.
    static std::string tooManyFilesForInterpreter(std::size_t count);
    // The program is one that another user could have put there; error is of the kind
    // Untrusted.
    static std::string untrustedProgram(const store::RecordFileError& error,
                                        std::string_view program);
};

}  // namespace bar
