#include "toolkit/qt/QtConversions.h"

#include <QApplication>
#include <QStringList>

namespace toolkit::qt {

namespace {

constexpr int pixelsOf(int twips) {
    // Rounded to the nearest pixel.
    return (twips + TwipRect::twipsPerPixel / 2) / TwipRect::twipsPerPixel;
}

// Liberation Sans keeps the classic dialog face's proportions close enough that captions
// fit where the layout expects them.
const QStringList& fallbackFamilies() {
    static const QStringList families{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                      QStringLiteral("Helvetica"), QStringLiteral("sans-serif")};
    return families;
}

QFont fontOf(std::string_view family, int points, FontWeight weight) {
    QFont font;
    font.setFamilies(
        QStringList{QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()))} +
        fallbackFamilies());
    font.setPointSize(points);
    font.setWeight(weight == FontWeight::Bold ? QFont::Bold : QFont::Normal);
    return font;
}

}  // namespace

QRect QtConversions::toPixels(const TwipRect& rect) {
    return {pixelsOf(rect.left), pixelsOf(rect.top), pixelsOf(rect.width), pixelsOf(rect.height)};
}

QFont QtConversions::toQFont(const std::optional<Font>& font) {
    if (!font) {
        return defaultFont();
    }
    return fontOf(font->family, font->points, font->weight);
}

QFont QtConversions::defaultFont() {
    const Font classic;
    return fontOf(classic.family, classic.points, classic.weight);
}

QString QtConversions::toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string QtConversions::fromQString(const QString& text) { return text.toStdString(); }

}  // namespace toolkit::qt
