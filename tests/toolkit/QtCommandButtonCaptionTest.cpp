#include <QFontInfo>

#include <string>

#include "tests/support/GuiTest.h"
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
// a caption that fits at no readable size, or fits as it is, keeps the font's own size.
TEST_F(QtCommandButtonCaptionTest, TheCaptionTakesTheSizeAtWhichItFits) {
    const int designed = QFontInfo(m_button.font()).pixelSize();
    m_button.setCaption("OK");
    EXPECT_EQ(captionHeight(), designed);

    m_button.setCaption("Calculators");
    EXPECT_LT(captionHeight(), designed);
    EXPECT_GE(captionHeight() * 4, designed * 3);
    const QRect needed = QFontMetrics(m_button.captionFont())
                             .boundingRect(m_button.captionArea(), Qt::TextWordWrap, "Calculators");
    EXPECT_LE(needed.width(), m_button.captionArea().width());

    m_button.setCaption(std::string(40, 'W'));
    EXPECT_EQ(captionHeight(), designed);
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
