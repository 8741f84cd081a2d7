#include <memory>

#include "app/BarProgram.h"
#include "app/PlatformToolkit.h"
#include "launch/ProgramStarter.h"
#include "store/RecordFile.h"
#include "toolkit/WindowToolkit.h"

// The bar takes no command-line options: the arguments go no further than the toolkit, which
// keeps only the program's name.
int main(int argc, char** argv) {
    // Process-wide settings, made once before any file is written or program started.
    store::RecordFile::prepareProcess();
    launch::ProgramStarter::prepareProcess();

    const std::unique_ptr<toolkit::WindowToolkit> toolkit =
        app::PlatformToolkit::create(argc, argv);
    app::BarProgram program(*toolkit);
    program.bar().show();
    return toolkit->run();
}
