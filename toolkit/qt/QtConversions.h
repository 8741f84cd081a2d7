#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/DropItems.h"
#include "toolkit/Font.h"
#include "toolkit/TwipRect.h"

class QMimeData;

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
    // What a drag brings, from its URL list. A file's path keeps its bytes as the URL gives
    // them, valid UTF-8 or not. A file URL naming another host is not a local file.
    static DropItems toDropItems(const QMimeData& data);
};

}  // namespace toolkit::qt
