#include "toolkit/qt/QtFontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace toolkit::qt {

// Whether the configuration could be read is Qt's to find out and act on when it reads the
// fonts itself, so the answer here goes unused.
QtFontConfigWarmUp::QtFontConfigWarmUp() : m_reader([] { (void)FcInit(); }) {}

// Joined, so that the program never ends while the configuration is still being read.
QtFontConfigWarmUp::~QtFontConfigWarmUp() = default;

}  // namespace toolkit::qt
