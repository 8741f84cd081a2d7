/*
 * Builds the result that read() returns once a drop is accepted.
 */
#include "launch/DroppedProgram.h"

#include <utility>

namespace launch {

DroppedProgram::DroppedProgram(std::string commandLine, std::string name)
    : m_commandLine(std::move(commandLine)), m_name(std::move(name)) {}

}  // namespace launch
