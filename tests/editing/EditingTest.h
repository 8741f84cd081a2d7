#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/BarProgram.h"
#include "platform/PathText.h"
#include "store/SlotStore.h"
#include "tests/fake/FakeToolkit.h"
#include "tests/fake/FakeWindow.h"
#include "tests/support/ScratchDirectory.h"

namespace editing_test {

// The program put together as it is for the user, on the fake toolkit in
// a scratch directory, with helpers that act as the user does.
class EditingTest : public ::testing::Test {
protected:
    EditingTest();
    ~EditingTest() override;

    fake::FakeWindow& window(std::string_view form) { return m_toolkit.window(form); }
    fake::FakeWindow& bar() { return window("Form1"); }
    fake::FakeCommandButton& slotButton(int slot);
    fake::FakeCheckBox& editBox() { return bar().checkBox("Check1"); }
    bool isEditMode() { return editBox().value() == toolkit::CheckState::Checked; }
    std::vector<std::string> captions();

    // Ends the bar and its dialogs and starts them afresh, as a restart of the program would.
    void restart();
    // Ticks the box unless it is ticked, clicks the slot's button and returns its chooser.
    fake::FakeWindow& openChooser(int slot, std::string_view form);
    // The chooser's Edit, and the picker it shows.
    fake::FakeWindow& openPicker(int slot, std::string_view chooser, std::string_view picker);

    // The scratch directory's full path in UTF-8, and that of a file in it, as the picker
    // gives them.
    std::string scratchFolder() const { return platform::PathText::utf8(m_directory.path()); }
    std::string pathOf(const std::filesystem::path& relative) const {
        return platform::PathText::utf8((m_directory.path() / relative).make_preferred());
    }
    static std::string fileBytes();
    static std::string recordBytes(int record, std::size_t length);

    support::ScratchDirectory m_directory;
    fake::FakeToolkit m_toolkit;
    const store::SlotStore m_store;
    std::unique_ptr<app::BarProgram> m_program;
};

}  // namespace editing_test
