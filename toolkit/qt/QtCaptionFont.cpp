#include "toolkit/qt/QtCaptionFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <cmath>
#include <map>

#include "toolkit/CaptionFit.h"
#include "toolkit/qt/QtConversions.h"

namespace toolkit::qt {

namespace {

QFont atSize(const QFont& designed, CaptionFit::Size size) {
    QFont font = designed;
    if (size) {
        font.setPixelSize(*size);
    }
    return font;
}

}  // namespace

QFont QtCaptionFont::fitted(const QFont& designed, const QString& caption, const QRect& room,
                            int flags) {
    if (caption.isEmpty() || room.isEmpty()) {
        return designed;
    }
    const CaptionFit::Size size =
        CaptionFit::fittingSize(QFontInfo(designed).pixelSize(), [&](CaptionFit::Size candidate) {
            const QRect needed =
                QFontMetrics(atSize(designed, candidate)).boundingRect(room, flags, caption);
            return needed.width() <= room.width() && needed.height() <= room.height();
        });
    return atSize(designed, size);
}

QtCaptionFont::ButtonCaption QtCaptionFont::forButton(const QFont& designed,
                                                      std::string_view caption, const QRect& room) {
    // Each size is measured with metrics of its own, made once.
    std::map<int, QFontMetricsF> metrics;
    const auto metricsAt = [&](CaptionFit::Size size) -> const QFontMetricsF& {
        const int key = size.value_or(0);
        auto found = metrics.find(key);
        if (found == metrics.end()) {
            found = metrics.emplace(key, QFontMetricsF(atSize(designed, size))).first;
        }
        return found->second;
    };
    const CaptionFit::Measure measure{
        [&] { return QFontInfo(designed).pixelSize(); },
        [&](std::string_view text, CaptionFit::Size size) {
            return static_cast<int>(
                std::ceil(metricsAt(size).horizontalAdvance(QtConversions::toQString(text))));
        },
        [&](CaptionFit::Size size) {
            return static_cast<int>(std::ceil(metricsAt(size).height()));
        },
    };
    const CaptionFit::Lines fitted =
        CaptionFit::buttonCaption(caption, room.width(), room.height(), measure);
    ButtonCaption shown{atSize(designed, fitted.size), {}, fitted.shown};
    for (const std::string& line : fitted.lines) {
        shown.lines.append(QtConversions::toQString(line));
    }
    return shown;
}

}  // namespace toolkit::qt
