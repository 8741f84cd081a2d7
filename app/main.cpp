#include "app/PlatformToolkit.h"
#include "bar/BarWindow.h"
#include "bar/SlotLauncher.h"
#include "editing/SlotDialogs.h"
#include "store/SlotStore.h"
#include "toolkit/ProgramStarter.h"

int main(int argc, char** argv) {
    app::PlatformToolkit toolkit(argc, argv);
    const store::SlotStore store;
    const toolkit::ProgramStarter starter;
    const bar::SlotLauncher launcher(store, starter);
    bar::BarWindow bar(toolkit, store, launcher);
    editing::SlotDialogs dialogs(toolkit, store, bar);
    bar.onEditSlot = [&dialogs](store::SlotNumber slot) { dialogs.showChooser(slot); };
    bar.show();
    return toolkit.run();
}
