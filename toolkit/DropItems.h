#pragma once

#include <string>
#include <vector>

namespace toolkit {

// What a drag brings over a control: the local files among it, in the order given, and
// whether it brings anything else as well (a remote address, text, a folder counts as a
// local file and is for the receiver to judge).
struct DropItems {
    std::vector<std::string> localFiles;  // full paths
    bool hasOtherItems = false;
};

// A control's answer to a drag, which the drop cursor shows before the user lets go.
enum class DropAnswer { Refuse, Accept };

}  // namespace toolkit
