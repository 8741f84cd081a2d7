#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace toolkit::qt {

// The font of a caption, in the size at which the caption fits its room by the toolkit's rule
// (CaptionFit), laid out as QFontMetrics lays it out with the given flags.
class QtCaptionFont {
public:
    static QFont fitted(const QFont& designed, const QString& caption, const QRect& room,
                        int flags);
};

}  // namespace toolkit::qt
