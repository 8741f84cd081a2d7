#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/Font.h"
#include "toolkit/TwipRect.h"

namespace toolkit::qt {

// Maps the toolkit's own units and texts onto Qt's.
class QtConversions {
public:
    // Device-independent pixels; Qt scales them for high-DPI screens.
    static QRect toPixels(const TwipRect& rect);
    static QFont toQFont(const std::optional<Font>& font);
    static QFont defaultFont();
    // Bytes that are not valid UTF-8 show as replacement characters.
    static QString toQString(std::string_view text);
    static std::string fromQString(const QString& text);
};

}  // namespace toolkit::qt
