#pragma once

#include "bar/BarWindow.h"
#include "bar/SlotLauncher.h"
#include "editing/SlotDialogs.h"
#include "launch/ProgramStarter.h"
#include "store/SlotStore.h"

namespace toolkit {
class WindowToolkit;
}

namespace app {

// The program put together, on whichever toolkit it is given: the record store and the
// program starter under the slot launcher, the bar over them, and the dialogs that its edit
// mode opens. The program and the tests of its windows make it alike, so that the tests see
// the wiring that the user meets.
class BarProgram {
public:
    explicit BarProgram(toolkit::WindowToolkit& toolkit);
    BarProgram(const BarProgram&) = delete;
    BarProgram& operator=(const BarProgram&) = delete;

    bar::BarWindow& bar() { return m_bar; }
    editing::SlotDialogs& dialogs() { return m_dialogs; }

private:
    const store::SlotStore m_store{};
    const launch::ProgramStarter m_starter{};
    const bar::SlotLauncher m_launcher;
    bar::BarWindow m_bar;
    editing::SlotDialogs m_dialogs;
};

}  // namespace app
