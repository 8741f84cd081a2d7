/*
 * Finds a caption's font by letting CaptionFit propose pixel heights and telling it whether the
 * caption, measured at each one, stays inside the room.
 */
#include "toolkit/qt/QtCaptionFont.h"

#include <QFontInfo>
#include <QFontMetrics>

#include "toolkit/CaptionFit.h"

namespace toolkit::qt {

namespace {

QFont atHeight(const QFont& designed, int height) {
    QFont font = designed;
    font.setPixelSize(height);
    return font;
}

}  // namespace

QFont QtCaptionFont::fitted(const QFont& designed, const QString& caption, const QRect& room,
                            int flags) {
    // QFontInfo gives a pixel height even for a font set in points, where QFont::pixelSize()
    // returns -1.
    const int designedHeight = QFontInfo(designed).pixelSize();
    if (caption.isEmpty() || room.isEmpty() || designedHeight <= 0) {
        return designed;
    }
    const int height = CaptionFit::fittingHeight(designedHeight, [&](int candidate) {
        // The result can be larger than room, which shows that the caption overflows.
        const QRect needed =
            QFontMetrics(atHeight(designed, candidate)).boundingRect(room, flags, caption);
        return needed.width() <= room.width() && needed.height() <= room.height();
    });
    return height == designedHeight ? designed : atHeight(designed, height);
}

}  // namespace toolkit::qt
