// Every caption of every window of the Qt backend, at the scale factor the test runs at
// (QT_SCALE_FACTOR): measured with the control's own font and word-break rule, as
// QFontMetrics lays it out, against the part of the control that the caption may use, and
// looked for in the window's picture. A slot button's caption is measured in the lines it is
// drawn in, which must hold the whole name where it is of the length the name dialog
// advises. A picture of each window goes to the artifacts, one
// folder for each scale factor.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/editing/CaptionsSuite.h"
#include "tests/editing/QtEditingTest.h"
#include "toolkit/CaptionFit.h"
#include "toolkit/TwipRect.h"
#include "toolkit/qt/QtCommandButton.h"

namespace editing_test {

namespace {

using toolkit::qt::QtCommandButton;
namespace fs = std::filesystem;

struct Caption {
    QString text;  // as it is drawn, with its line breaks
    QFont font;
    QRect room;  // in the control's own coordinates
    int flags;   // its word-break rule and alignment, as QFontMetrics takes them
};

// How the control shows its caption, or nothing for a control without one. A push button
// keeps its bevel free, a check box its box.
std::optional<Caption> captionOf(const QWidget& control) {
    if (const auto* button = dynamic_cast<const QtCommandButton*>(&control)) {
        constexpr int bevel =
            toolkit::CaptionFit::buttonMarginTwips / toolkit::TwipRect::twipsPerPixel;
        return Caption{button->captionLines().join(QLatin1Char('\n')), button->captionFont(),
                       button->rect().adjusted(bevel, bevel, -bevel, -bevel), Qt::AlignHCenter};
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return Caption{label->text(), label->font(), label->contentsRect(),
                       static_cast<int>(label->alignment()) |
                           (label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine)};
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return Caption{box->text(), box->font(),
                       box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box),
                       Qt::TextSingleLine};
    }
    return std::nullopt;
}

// The number of rows, in the control's pixels, from the first to the last in which the
// picture shows ink within the rectangle of the window: the caption's height as drawn.
double inkHeight(const QImage& picture, const QRectF& area) {
    constexpr int ink = 100;  // text is black on a light face, smoothed at its edges
    const qreal scale = picture.devicePixelRatio();
    const QRect rows = QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect() &
                       QRect(QPoint(0, 0), picture.size());
    int first = -1;
    int last = -1;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        for (int x = rows.left(); x <= rows.right(); ++x) {
            if (qGray(picture.pixel(x, y)) < ink) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : (last - first + 1) / scale;
}

QString withoutBlanks(QString text) { return text.remove(QLatin1Char(' ')); }

// What is wrong with the lines of a slot button's caption: more than two, or less than the
// whole name where it is of the advised length, or a shortened one that does not say so.
std::vector<std::string> faultsOfLines(const QtCommandButton& button) {
    const QString caption = QString::fromStdString(button.caption());
    const QStringList& lines = button.captionLines();
    const std::string name = button.objectName().toStdString() + " \"" + button.caption() + "\" ";
    std::vector<std::string> faults;
    if (lines.size() > toolkit::CaptionFit::buttonLines) {
        faults.push_back(name + "takes " + std::to_string(lines.size()) + " lines");
    }
    const bool whole = withoutBlanks(lines.join(QString())) == withoutBlanks(caption);
    const bool shortened = !lines.isEmpty() && lines.back().endsWith(QChar(0x2026));
    if (caption.size() <= static_cast<qsizetype>(CaptionedSlots::advisedLength)
            ? !whole
            : !whole && !shortened) {
        faults.push_back(name + "shows only \"" + lines.join(QLatin1Char('|')).toStdString() +
                         "\"");
    }
    if (button.accessibleName() != caption) {
        faults.push_back(name + "is named \"" + button.accessibleName().toStdString() +
                         "\" for screen readers");
    }
    return faults;
}

std::string size(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height) + " px";
}

// What is wrong with the control's caption: more room needed than it has, or a picture of it
// that does not show the lines that QFontMetrics lays out.
std::vector<std::string> faultsOf(const QWidget& control, const QWidget& window,
                                  const QImage& picture) {
    const std::optional<Caption> caption = captionOf(control);
    if (!caption || caption->text.isEmpty() || !control.isVisible()) {
        return {};
    }
    const std::string name =
        control.objectName().toStdString() + " \"" + caption->text.toStdString() + "\" ";
    const QFontMetrics metrics(caption->font);
    const QRect needed = metrics.boundingRect(caption->room, caption->flags, caption->text);
    const QRect& room = caption->room;
    std::vector<std::string> faults;
    if (const auto* button = dynamic_cast<const QtCommandButton*>(&control)) {
        faults = faultsOfLines(*button);
    }
    if (needed.width() > room.width() || needed.height() > room.height()) {
        faults.push_back(name + "needs " + size(needed.width(), needed.height()) + ", has " +
                         size(room.width(), room.height()));
    }
    const QRectF shown(control.mapTo(&window, room.topLeft()), room.size());
    const double drawn = inkHeight(picture, shown);
    // A pixel of the screen's either way, for the rounding of the scale.
    const double slack = 1 / picture.devicePixelRatio();
    if (drawn > needed.height() + slack || drawn <= needed.height() - metrics.height()) {
        faults.push_back(name + "shows " + std::to_string(drawn) + " rows of text where " +
                         std::to_string(needed.height() / std::max(metrics.height(), 1)) +
                         " lines take " + std::to_string(needed.height()));
    }
    return faults;
}

// The windows on Qt's widgets, acted on with real mouse clicks.
class QtCaptions : public QtEditingTest {
protected:
    using Form = QWidget*;

    Form form(std::string_view name) { return &topLevel(std::string(name).c_str()); }
    static Form messageOver(Form window) {
        QWidget* box = message(*window);
        if (box == nullptr) {
            throw std::logic_error(window->objectName().toStdString() + " shows no message");
        }
        return box;
    }
    static void setText(Form window, std::string_view control, std::string_view text) {
        textBox(*window, std::string(control).c_str()).setText(QString::fromUtf8(text));
    }
    static void click(Form window, std::string_view control) {
        GuiTest::click(button(*window, std::string(control).c_str()));
        settle();
    }

    // Every caption of the window fits its control and shows whole; the window's picture is
    // saved under the name given.
    static void expectCaptionsFit(Form form, const std::string& picture) {
        QWidget& window = *form;
        const QString wanted = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        EXPECT_EQ(window.devicePixelRatio(), wanted.toDouble())
            << picture << " is not at the scale factor asked for";
        // No focus frame among the captions.
        if (QWidget* focus = QApplication::focusWidget()) {
            focus->clearFocus();
        }
        settle();
        const QImage shot = window.grab().toImage();

        int captions = 0;
        for (const QWidget* control : window.findChildren<QWidget*>()) {
            const std::optional<Caption> caption = captionOf(*control);
            captions += caption && !caption->text.isEmpty() ? 1 : 0;
            for (const std::string& fault : faultsOf(*control, window, shot)) {
                ADD_FAILURE() << picture << " at " << wanted.toStdString() << "x: " << fault;
            }
        }
        EXPECT_GT(captions, 0) << picture << " has no captions to measure";

        const fs::path folder =
            fs::path(VORNIC_ARTIFACTS_DIR) / ("captions-qt-x" + wanted.toStdString());
        fs::create_directories(folder);
        EXPECT_TRUE(shot.save(QString::fromStdString((folder / (picture + ".png")).string())))
            << picture;
    }
};

}  // namespace

}  // namespace editing_test

namespace editing_suite {
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, CaptionsSuite, editing_test::QtCaptions);
}  // namespace editing_suite
