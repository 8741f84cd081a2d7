#include <QFontInfo>

#include <string>

#include "tests/support/GuiTest.h"
#include "toolkit/CaptionFit.h"
#include "toolkit/qt/QtCommandButton.h"
#include "toolkit/qt/QtConversions.h"

namespace {

using toolkit::qt::QtCommandButton;
using toolkit::qt::QtConversions;

// A button of the bar's size, in the toolkit's default font.
class QtCommandButtonCaptionTest : public support::GuiTest {
protected:
    QtCommandButtonCaptionTest() {
        m_button.setFont(QtConversions::defaultFont());
        m_button.setGeometry(8, 48, 57, 33);
        m_window.resize(200, 100);
        m_window.show();
        settle();
    }

    int captionHeight() const { return QFontInfo(m_button.captionFont()).pixelSize(); }

    QWidget m_window;
    QtCommandButton m_button{&m_window};
};

// A word too wide for the button in the font's size takes a smaller size at which it fits;
// a caption that fits as it is keeps the font's own size, and one that fits at no readable
// size is shown at the smallest, ending in an ellipsis.
TEST_F(QtCommandButtonCaptionTest, TheCaptionTakesTheSizeAtWhichItFits) {
    const int designed = QFontInfo(m_button.font()).pixelSize();
    m_button.setCaption("OK");
    EXPECT_EQ(captionHeight(), designed);
    EXPECT_EQ(m_button.captionLines(), QStringList{"OK"});

    m_button.setCaption("Calculators");
    EXPECT_LT(captionHeight(), designed);
    EXPECT_EQ(m_button.captionLines(), QStringList{"Calculators"});
    EXPECT_LE(QFontMetrics(m_button.captionFont()).horizontalAdvance("Calculators"),
              m_button.captionArea().width());

    m_button.setCaption(std::string(40, 'W'));
    EXPECT_EQ(captionHeight(), (designed * toolkit::CaptionFit::smallestPercent + 99) / 100);
    ASSERT_EQ(m_button.captionLines().size(), toolkit::CaptionFit::buttonLines);
    EXPECT_TRUE(m_button.captionLines().back().endsWith(QChar(0x2026)));
    for (const QString& line : m_button.captionLines()) {
        EXPECT_LE(QFontMetrics(m_button.captionFont()).horizontalAdvance(line),
                  m_button.captionArea().width());
    }
    m_button.setCaption("OK");
    EXPECT_EQ(captionHeight(), designed);
}

// A wider button, or a smaller font, has room for the caption in the font's own size.
TEST_F(QtCommandButtonCaptionTest, TheCaptionIsFittedAnewWhenTheButtonOrItsFontChanges) {
    m_button.setCaption("Calculators");
    const int shrunk = captionHeight();
    m_button.resize(200, 33);
    EXPECT_EQ(captionHeight(), QFontInfo(m_button.font()).pixelSize());
    m_button.resize(57, 33);
    EXPECT_EQ(captionHeight(), shrunk);
    QFont smaller = m_button.font();
    smaller.setPixelSize(shrunk);
    m_button.setFont(smaller);
    EXPECT_EQ(captionHeight(), shrunk);
    EXPECT_EQ(m_button.captionFont(), smaller);
}

}  // namespace
