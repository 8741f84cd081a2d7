#include "tests/editing/EditingTest.h"

namespace editing_test {

EditingTest::EditingTest() { restart(); }

EditingTest::~EditingTest() {
    m_dialogs.reset();
    m_bar.reset();
}

void EditingTest::restart() {
    m_dialogs.reset();
    m_bar.reset();
    m_bar = std::make_unique<bar::BarWindow>(m_toolkit, m_store, m_launcher);
    m_dialogs = std::make_unique<editing::SlotDialogs>(m_toolkit, m_store, *m_bar);
    m_bar->onEditSlot = [this](store::SlotNumber slot) { m_dialogs->showChooser(slot); };
    m_bar->onProgramDropped = [this](store::SlotNumber slot, const std::string& file) {
        m_dialogs->programDropped(slot, file);
    };
    m_bar->onSwapSlots = [this](store::SlotNumber from, store::SlotNumber to) {
        m_dialogs->swapSlots(from, to);
    };
    m_bar->show();
}

fake::FakeCommandButton& EditingTest::slotButton(int slot) {
    return bar().commandButton("Command" + std::to_string(slot));
}

std::vector<std::string> EditingTest::captions() {
    std::vector<std::string> all;
    for (int slot = 1; slot <= 8; ++slot) {
        all.push_back(slotButton(slot).caption());
    }
    return all;
}

fake::FakeWindow& EditingTest::openChooser(int slot, std::string_view form) {
    if (!isEditMode()) {
        editBox().click();
    }
    slotButton(slot).click();
    return window(form);
}

fake::FakeWindow& EditingTest::openPicker(int slot, std::string_view chooser,
                                          std::string_view picker) {
    openChooser(slot, chooser).commandButton("Command2").click();
    return window(picker);
}

std::string EditingTest::fileBytes() {
    return support::ScratchDirectory::readFile(store::SlotStore::defaultPath());
}

std::string EditingTest::recordBytes(int record, std::size_t length) {
    return fileBytes().substr(store::SlotStore::recordOffset(record), length);
}

}  // namespace editing_test
