#pragma once

#include <string>
#include <string_view>

namespace store {
class RecordFileError;
}

namespace bar {

// What the user reads about a record file that the bar does not trust: whose it is, why that
// keeps its buttons from starting anything, and what to do.
class UntrustedFileMessage {
public:
    static constexpr std::string_view remedy = "Start Vornic Bar in a folder of your own.";

    // Why the file is not trusted, naming it as file and its owner; error is of the kind
    // Untrusted.
    static std::string cause(const store::RecordFileError& error, std::string_view file);
    // The message that the bar shows once at its start.
    static std::string describe(const store::RecordFileError& error, std::string_view file);
};

}  // namespace bar
