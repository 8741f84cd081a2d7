/*
 * Runs the bar program on a fake toolkit and lets tests work it by clicks. The constructor starts
 * it through restart(), and openPicker() builds on openChooser(). The byte helpers read the record
 * file from disk, not the program's memory.
 */
#include "tests/editing/EditingTest.h"

namespace editing_test {

EditingTest::EditingTest() { restart(); }

EditingTest::~EditingTest() = default;

void EditingTest::restart() {
    // The old program goes first: a plain assignment would build the new one while the old still
    // used the same toolkit.
    m_program.reset();
    m_program = std::make_unique<app::BarProgram>(m_toolkit);
    m_program->bar().show();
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
    // A record that starts past the end of the file makes substr throw; one cut short gives fewer
    // bytes.
    return fileBytes().substr(store::SlotStore::recordOffset(record), length);
}

}  // namespace editing_test
