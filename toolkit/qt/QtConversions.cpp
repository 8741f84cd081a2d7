/*
 * Converts between the toolkit's values and Qt's: twips to pixels, fonts to QFont, UTF-8 to
 * QString and back, and a drag's data to DropItems. The functions keep no state between calls
 * apart from one constant list of fallback fonts. Both font conversions meet in fontOf, so a
 * missing font and a given one get the same fallbacks.
 */
#include "toolkit/qt/QtConversions.h"

#include <QApplication>
#include <QMimeData>
#include <QStringList>
#include <QSysInfo>
#include <QUrl>

namespace toolkit::qt {

namespace {

// Adding half a pixel before the truncating division does the rounding. If a pixel were 15 twips,
// 22 would give (22 + 7) / 15 = 1 and 23 would give 30 / 15 = 2.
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
    // The requested family stands first; Qt turns to the later ones in order when it is not
    // installed.
    font.setFamilies(
        QStringList{QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()))} +
        fallbackFamilies());
    font.setPointSize(points);
    font.setWeight(weight == FontWeight::Bold ? QFont::Bold : QFont::Normal);
    return font;
}

bool isLocalFile(const QUrl& url) {
    // QUrl looks only at the scheme here, so the host still has to be compared below.
    if (!url.isLocalFile()) {
        return false;
    }
    const QString host = url.host();
    return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

// The path's own bytes: Qt's decoded form would replace bytes that are not UTF-8.
std::string pathBytes(const QUrl& url) {
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing, and undoing the percent
    // signs yields the raw bytes: %FF becomes the single byte 0xFF.
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

QRect QtConversions::toPixels(const TwipRect& rect) {
    // Position and size are rounded separately, so equal widths in twips stay equal in pixels
    // wherever the controls stand.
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

DropItems QtConversions::toDropItems(const QMimeData& data) {
    DropItems items;
    if (!data.hasUrls()) {
        items.hasOtherItems = true;  // text, an image, or anything else that names no file
        return items;
    }
    for (const QUrl& url : data.urls()) {
        // A mixed drag fills both members: local files are collected in order, while a remote URL
        // or one without a path only sets the flag.
        if (isLocalFile(url) && !url.path().isEmpty()) {
            items.localFiles.push_back(pathBytes(url));
        } else {
            items.hasOtherItems = true;
        }
    }
    return items;
}

}  // namespace toolkit::qt
