#pragma once

#include <string>

namespace store {

// One way to read a program path that the record file holds.
struct PathReading {
    std::string text;   // as the program starter takes it
    std::string shown;  // as the user sees it, in UTF-8
};

}  // namespace store
