/*
 * Defines Windows' separators; without the header's extern declarations these constants would be
 * file-local.
 */
#include "platform/PathSeparator.h"

namespace platform {

const char pathSeparator = '\\';
const std::string_view pathSeparators = "\\/";

}  // namespace platform
