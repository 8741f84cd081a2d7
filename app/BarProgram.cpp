/*
 * Ties the store, the launcher, the bar and the dialogs together, then sends the bar's edit-mode
 * events to the dialogs. The callbacks are set in the body because the dialogs are built after the
 * bar.
 */
#include "app/BarProgram.h"

#include <string>

#include "toolkit/WindowToolkit.h"

namespace app {

BarProgram::BarProgram(toolkit::WindowToolkit& toolkit)
    : m_launcher(m_store, m_starter, toolkit.launchFeedback()),
      m_bar(toolkit, m_store, m_launcher),
      m_dialogs(toolkit, m_store, m_bar) {
    m_bar.onEditSlot = [this](store::SlotNumber slot) { m_dialogs.showChooser(slot); };
    m_bar.onProgramDropped = [this](store::SlotNumber slot, const std::string& file) {
        m_dialogs.programDropped(slot, file);
    };
    m_bar.onSwapSlots = [this](store::SlotNumber from, store::SlotNumber to) {
        m_dialogs.swapSlots(from, to);
    };
}

}  // namespace app
