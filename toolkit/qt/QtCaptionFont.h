#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string_view>

#include "toolkit/CaptionFit.h"

namespace toolkit::qt {

// The font of a caption, in the size at which the caption fits its room by the toolkit's rule
// (CaptionFit), measured as QFontMetrics measures it.
class QtCaptionFont {
public:
    // A command button's caption as it is drawn: its font and its lines.
    struct ButtonCaption {
        QFont font;
        QStringList lines;
        CaptionFit::Shown shown = CaptionFit::Shown::Whole;
    };

    // A caption that Qt lays out itself with the given flags.
    static QFont fitted(const QFont& designed, const QString& caption, const QRect& room,
                        int flags);
    // A command button's caption (UTF-8), broken into lines by the toolkit's rule.
    static ButtonCaption forButton(const QFont& designed, std::string_view caption,
                                   const QRect& room);
};

}  // namespace toolkit::qt
