// Every window against its design, as the real Qt widgets show it: the window's caption,
// place, size, border and taskbar entry, and for every control its kind, rectangle, caption,
// font, alignment and accessible name. The designs are written out here on their own, so a
// change to a window's table shows up as a difference.
#include <QAccessible>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/editing/QtEditingTest.h"
#include "toolkit/CheckBox.h"
#include "toolkit/CommandButton.h"
#include "toolkit/DriveList.h"
#include "toolkit/FileList.h"
#include "toolkit/FolderList.h"
#include "toolkit/TextBox.h"

namespace editing_test {

namespace {

// Size and weight only: the family is no field here because expectDesign demands the same one of
// every control that has a font.
struct Font {
    int points;
    bool bold;
};

constexpr Font classicDefault{8, false};
constexpr Font bold12{12, true};
constexpr Font regular12{12, false};

// None stands for every widget that is not a QLabel, buttons and boxes included, since alignmentOf
// reads the alignment of labels alone.
enum class Align { Left, Centre, None };

// The tables fill this by position, so the order of the members matters. A new member belongs at
// the end with a default, or the existing rows shift or stop compiling.
struct Control {
    const char* name;
    const char* kind;
    std::array<int, 4> twips;  // left, top, width, height
    std::string caption;
    std::optional<Font> font;  // none: shows no text, so no font to check
    Align alignment = Align::None;
    // A hidden control is still held to its rectangle, font and accessible name; only the expected
    // isHidden() differs.
    bool hidden = false;
    std::string accessibleName = {};  // empty: the caption
};

// One design serves all the forms it lists, position included, so the eight windows of one kind
// are expected at the same place on the screen.
struct Design {
    // A design with fewer than eight forms leaves the rest null, as the bar does with its single
    // "Form1"; the test skips the nulls.
    std::array<const char*, 8> forms;  // slots 1 to 8
    std::string caption;
    std::array<int, 4> twips;  // outer left and top, client width and height
    // True means that the window lacks Qt::FramelessWindowHint.
    bool border;
    bool inTaskbar;
    QAccessible::Role role;
    std::vector<Control> controls;
};

QRect pixels(const std::array<int, 4>& twips) {
    // Adding 7 before the division rounds to the nearest pixel for values from zero up: 7 gives 0,
    // 8 gives 1. The values in the tables are all multiples of 15, so 3735 gives exactly 249 and
    // no rounding shows. A negative value would round differently, because integer division
    // truncates toward zero.
    const auto pixel = [](int value) { return (value + 7) / 15; };  // 15 twips to the pixel
    return {pixel(twips[0]), pixel(twips[1]), pixel(twips[2]), pixel(twips[3])};
}

std::vector<Design> designs() {
    std::vector<Control> bar = {
        {"Check1",
         "check box",
         {120, 0, 3735, 315},
         "Check box and select a Vornic Button to edit.",
         classicDefault},
    };
    for (int slot = 1; slot <= 8; ++slot) {
        static const std::array<const char*, 8> names = {"Command1", "Command2", "Command3",
                                                         "Command4", "Command5", "Command6",
                                                         "Command7", "Command8"};
        bar.push_back({names[slot - 1],
                       "button",
                       {120 + 1080 * (slot - 1), 720, 855, 495},
                       "",
                       classicDefault});
    }
    return {
        {{"Form1"}, "Vornic Bar ", {780, 1350, 8685, 1260}, true, true, QAccessible::Window, bar},
        {{"Form12", "Form13", "Form15", "Form22", "Form23", "Form24", "Form25", "Form26"},
         "Edit Vornic Button",
         {1575, 3240, 6270, 3450},
         true,
         true,
         QAccessible::Window,
         {
             {"Label1", "label", {0, 480, 6255, 495}, "Choose One", bold12, Align::Centre},
             {"Frame1", "rule", {240, 1080, 5895, 135}, "", std::nullopt},
             {"Command1", "button", {720, 1800, 1695, 975}, "Clear Vornic Button", bold12},
             {"Command2", "button", {3960, 1800, 1575, 975}, "Edit Vornic Button", bold12},
         }},
        {{"Form2", "Form3", "Form4", "Form5", "Form6", "Form7", "Form8", "Form9"},
         "",
         {1575, 1665, 6255, 3960},
         false,
         false,
         QAccessible::Dialog,
         {
             {"Label1",
              "label",
              {240, 0, 5895, 735},
              "Please locate the executable program you would like to add to the Vornic Bar.",
              bold12,
              Align::Centre},
             {"Drive1",
              "drive list",
              {3120, 720, 2535, 315},
              "",
              classicDefault,
              Align::None,
              false,
              "Drive"},
             {"Dir1",
              "folder list",
              {3120, 1080, 2535, 1605},
              "",
              classicDefault,
              Align::None,
              false,
              "Folders"},
             {"File1",
              "file list",
              {840, 1080, 2055, 1620},
              "",
              classicDefault,
              Align::None,
              false,
              "Files in the folder"},
             {"Text1",
              "text box",
              {3120, 3000, 2535, 375},
              "",
              classicDefault,
              Align::None,
              true,
              "Path of the picked program"},
             {"Command1", "button", {2520, 3120, 1215, 615}, "OK", bold12},
         }},
        {{"Form10", "Form14", "Form16", "Form17", "Form18", "Form19", "Form20", "Form21"},
         "",
         {1725, 1665, 6105, 2895},
         false,
         false,
         QAccessible::Dialog,
         {
             {"Label1",
              "label",
              {120, 120, 5895, 375},
              "Enter the name you want on your vornic bar.",
              bold12,
              Align::Centre},
             {"Frame1", "rule", {120, 480, 5775, 135}, "", std::nullopt},
             {"Label2",
              "label",
              {120, 720, 5895, 375},
              "Note:  Only 14 characters can fit on each vornic button.",
              regular12,
              Align::Centre},
             {"Text1",
              "text box",
              {1920, 1320, 2415, 375},
              "",
              classicDefault,
              Align::None,
              false,
              "Name for the button"},
             {"Command1", "button", {2520, 2040, 1215, 615}, "OK", bold12},
         }},
    };
}

// What kind of control the widget is, in the designer's terms.
std::string kindOf(QWidget& widget) {
    // dynamic_cast examines the whole object, so it finds the toolkit type even where that type
    // does not itself derive from QWidget.
    if (dynamic_cast<toolkit::CommandButton*>(&widget) != nullptr) {
        return "button";
    }
    if (dynamic_cast<toolkit::CheckBox*>(&widget) != nullptr) {
        return "check box";
    }
    if (dynamic_cast<toolkit::TextBox*>(&widget) != nullptr) {
        return "text box";
    }
    if (dynamic_cast<toolkit::DriveList*>(&widget) != nullptr) {
        return "drive list";
    }
    if (dynamic_cast<toolkit::FolderList*>(&widget) != nullptr) {
        return "folder list";
    }
    if (dynamic_cast<toolkit::FileList*>(&widget) != nullptr) {
        return "file list";
    }
    // QLabel derives from QFrame, so labels are dealt with before the frame test below.
    if (qobject_cast<QLabel*>(&widget) != nullptr) {
        return "label";
    }
    // The shape is checked too, because many Qt widgets are frames; only a horizontal line counts
    // as a rule.
    if (auto* frame = qobject_cast<QFrame*>(&widget);
        frame && frame->frameShape() == QFrame::HLine) {
        return "rule";
    }
    // No design uses this word, so a widget of another kind fails the comparison and its name is
    // reported.
    return "unknown";
}

std::string captionOf(QWidget& widget) {
    if (auto* button = dynamic_cast<toolkit::CommandButton*>(&widget)) {
        return button->caption();
    }
    if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
        return box->text().toStdString();
    }
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        return label->text().toStdString();
    }
    // For a text box the caption is its content, which the designs expect to be empty when the
    // dialog opens.
    if (auto* text = qobject_cast<QLineEdit*>(&widget)) {
        return text->text().toStdString();
    }
    // Rules and the drive, folder and file lists end here, matching the empty captions in their
    // rows, whatever entries the lists hold.
    return "";
}

Align alignmentOf(QWidget& widget) {
    const auto* label = qobject_cast<QLabel*>(&widget);
    if (label == nullptr) {
        return Align::None;
    }
    // The mask drops the vertical bits, so a label centred both ways still counts as Centre. Every
    // other horizontal setting, right included, comes out as Left, which no design asks for, so it
    // fails.
    return (label->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter ? Align::Centre
                                                                               : Align::Left;
}

class DesignTableTest : public QtEditingTest {
protected:
    // Nearly every check is an EXPECT carrying the form's name, so one run reports all the
    // differences of a window. The function must return void for the ASSERT in it to compile.
    void expectDesign(QWidget& window, const Design& design) {
        const std::string form = window.objectName().toStdString();
        EXPECT_EQ(window.windowTitle().toStdString(), design.caption) << form;
        // pos() includes the window frame while size() leaves it out, which is why a design pairs
        // an outer corner with a client size.
        EXPECT_EQ(window.pos(), pixels(design.twips).topLeft()) << form;
        EXPECT_EQ(window.size(), pixels(design.twips).size()) << form;
        EXPECT_EQ(!window.windowFlags().testFlag(Qt::FramelessWindowHint), design.border) << form;
        // A Qt::Tool window is the kind that gets no taskbar entry.
        EXPECT_EQ(window.windowType() != Qt::Tool, design.inTaskbar) << form;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
        // A failure here leaves this function only: the window's controls go unchecked, but the
        // test moves on to the next form.
        ASSERT_NE(accessible, nullptr) << form;
        EXPECT_EQ(accessible->role(), design.role) << form;

        // The lookup by name below finds a missing control, and this count finds a surplus one.
        // Direct children only, so that the inner parts of a composite widget are not counted.
        EXPECT_EQ(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
                  design.controls.size())
            << form;
        for (const Control& control : design.controls) {
            const std::string where = form + "." + control.name;
            QWidget& widget = child<QWidget>(window, control.name);
            EXPECT_EQ(kindOf(widget), control.kind) << where;
            // geometry() is relative to the parent, as the twips of a control are to its window's
            // client area.
            EXPECT_EQ(widget.geometry(), pixels(control.twips)) << where;
            EXPECT_EQ(captionOf(widget), control.caption) << where;
            EXPECT_EQ(alignmentOf(widget), control.alignment) << where;
            // isHidden() tells whether the widget itself was hidden; isVisible() would also turn
            // false because of a hidden parent.
            EXPECT_EQ(widget.isHidden(), control.hidden) << where;
            if (control.font) {
                // family() returns the family that was asked for, not the one the system
                // substituted, so this holds on a machine without that font.
                EXPECT_EQ(widget.font().family().toStdString(), "MS Sans Serif") << where;
                EXPECT_EQ(widget.font().pointSize(), control.font->points) << where;
                EXPECT_EQ(widget.font().bold(), control.font->bold) << where;
            }
            // Qt on Linux names a combo box by its current text, so a drive list says what
            // it is in its description.
            const QAccessible::Text text =
                kindOf(widget) == "drive list" ? QAccessible::Description : QAccessible::Name;
            QAccessibleInterface* named = QAccessible::queryAccessibleInterface(&widget);
            // Not an ASSERT, so that the remaining controls are still checked; hence the separate
            // null test before the use.
            EXPECT_NE(named, nullptr) << where;
            if (named != nullptr) {
                EXPECT_EQ(named->text(text).toStdString(),
                          control.accessibleName.empty() ? control.caption : control.accessibleName)
                    << where;
            }
        }
    }
};

TEST_F(DesignTableTest, EveryWindowOfEverySlotShowsItsDesign) {
    for (const store::SlotNumber slot : store::SlotNumber::all()) {
        m_program->dialogs().showChooser(slot);
        m_program->dialogs().showPicker(slot);
        m_program->dialogs().showNameDialog(slot);
    }
    settle();
    for (const Design& design : designs()) {
        for (const char* form : design.forms) {
            if (form != nullptr) {
                expectDesign(topLevel(form), design);
            }
        }
    }
}

}  // namespace

}  // namespace editing_test
