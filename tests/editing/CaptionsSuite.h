#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editing/SlotDialogs.h"
#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "tests/editing/CaptionedSlots.h"

// Every caption of every window fits its control and shows whole, whatever draws it. Each
// backend's test program runs these same cases, with a fixture Backend that holds the bar
// and its dialogs as m_store and m_program and gives:
//
//   using Form = ...  a shown window, as the backend's tests hold it
//   void restart()  makes the bar and its dialogs afresh and shows the bar
//   void settle()  handles the events that wait
//   Form form(std::string_view name)  the shown form of that designer name
//   Form messageOver(Form)  the message box over the form, which must be there
//   void setText(Form, std::string_view control, std::string_view text)
//   void click(Form, std::string_view control)  a user's click on the control
//   void expectCaptionsFit(Form, const std::string& picture)  measures every caption of the
//       window and saves its picture under that name
namespace editing_suite {

template <typename Backend>
class CaptionsSuite : public Backend {
protected:
    CaptionsSuite() {
        for (const store::SlotNumber slot : store::SlotNumber::all()) {
            EXPECT_TRUE(
                this->m_store.writeName(slot, editing_test::CaptionedSlots::names[slot.index()]));
        }
        this->restart();
    }
};

TYPED_TEST_SUITE_P(CaptionsSuite);

TYPED_TEST_P(CaptionsSuite, TheBarsCaptionsFit) {
    this->expectCaptionsFit(this->form("Form1"), "Form1");
    // A caption set while the bar runs is fitted anew.
    this->m_program->bar().setSlotCaption(store::SlotNumber(8),
                                          editing_test::CaptionedSlots::renamed);
    this->m_program->bar().setSlotCaption(store::SlotNumber(1), "OK");
    this->m_program->bar().setSlotCaption(store::SlotNumber(2),
                                          editing_test::CaptionedSlots::overlong);
    this->expectCaptionsFit(this->form("Form1"), "Form1-renamed");
}

TYPED_TEST_P(CaptionsSuite, TheDialogsCaptionsFit) {
    const store::SlotNumber slot(1);
    this->m_program->dialogs().showChooser(slot);
    this->m_program->dialogs().showPicker(slot);
    this->m_program->dialogs().showNameDialog(slot);
    this->settle();
    for (const char* name : {"Form12", "Form2", "Form10"}) {
        this->expectCaptionsFit(this->form(name), name);
    }
}

// The message boxes are laid out around their text when they are made.
TYPED_TEST_P(CaptionsSuite, TheMessagesCaptionsFit) {
    const store::SlotNumber slot(2);
    this->m_program->dialogs().showNameDialog(slot);
    this->settle();
    const auto nameDialog = this->form("Form14");
    this->setText(nameDialog, "Text1", std::string(127, 'n'));
    this->click(nameDialog, "Command1");
    this->expectCaptionsFit(this->messageOver(nameDialog), "Form14-message");

    // A record file that cannot be opened lets no slot be cleared.
    std::filesystem::remove(store::SlotStore::defaultFileName);
    std::filesystem::create_directory(store::SlotStore::defaultFileName);
    this->m_program->dialogs().showChooser(slot);
    this->settle();
    const auto chooser = this->form("Form13");
    this->click(chooser, "Command1");
    this->expectCaptionsFit(this->messageOver(chooser), "Form13-message");
}

REGISTER_TYPED_TEST_SUITE_P(CaptionsSuite, TheBarsCaptionsFit, TheDialogsCaptionsFit,
                            TheMessagesCaptionsFit);

}  // namespace editing_suite
