#include "app/PlatformToolkit.h"
#include "bar/BarWindow.h"
#include "bar/SlotLauncher.h"
#include "editing/SlotDialogs.h"
#include "launch/ProgramStarter.h"
#include "store/RecordFile.h"
#include "store/SlotStore.h"

// The bar takes no command-line options: the arguments go no further than the toolkit, which
// keeps only the program's name.
int main(int argc, char** argv) {
    // Process-wide settings, made once before any file is written or program started.
    store::RecordFile::prepareProcess();
    launch::ProgramStarter::prepareProcess();

    app::PlatformToolkit toolkit(argc, argv);
    const store::SlotStore store;
    const launch::ProgramStarter starter;
    const bar::SlotLauncher launcher(store, starter, toolkit.launchFeedback());
    bar::BarWindow bar(toolkit, store, launcher);
    editing::SlotDialogs dialogs(toolkit, store, bar);
    bar.onEditSlot = [&dialogs](store::SlotNumber slot) { dialogs.showChooser(slot); };
    bar.onProgramDropped = [&dialogs](store::SlotNumber slot, const std::string& file) {
        dialogs.programDropped(slot, file);
    };
    bar.onSwapSlots = [&dialogs](store::SlotNumber from, store::SlotNumber to) {
        dialogs.swapSlots(from, to);
    };
    bar.show();
    return toolkit.run();
}
