#pragma once

#include <memory>
#include <string_view>

namespace toolkit {

class LaunchSequence;

// Lets the desktop show that a program the user asked for is starting, and hand its first
// window the keyboard focus. Each backend speaks its desktop's protocol for this.
class LaunchFeedback {
public:
    virtual ~LaunchFeedback() = default;

    // Announces a start before the program is started, as a result of the user input being
    // handled now. name is what the desktop may show; binary is the program file's name.
    virtual std::unique_ptr<LaunchSequence> announce(std::string_view name,
                                                     std::string_view binary) = 0;
};

}  // namespace toolkit
