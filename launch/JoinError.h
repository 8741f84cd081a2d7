#pragma once

namespace launch {

// Why an argument vector cannot be written as a command line.
enum class JoinError {
    NoProgram,        // the vector is empty, or its program name is
    Unrepresentable,  // an argument holds a character the command line cannot carry
};

}  // namespace launch
