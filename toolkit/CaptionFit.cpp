#include "toolkit/CaptionFit.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr char blank = ' ';

// Where lines may break: at blanks alone; at blanks, and inside the first word of a line
// where that word is too wide for it; or anywhere.
enum class Breaks { AtBlanks, AtBlanksOrInWords, Anywhere };

std::string_view withoutBlanksAtEnds(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blank);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

std::string_view afterBlanks(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(blank), text.size()));
}

// The end of the UTF-8 character that starts at position: lines never split one.
std::size_t nextCharacter(std::string_view text, std::size_t position) {
    ++position;
    while (position < text.size() &&
           (static_cast<unsigned char>(text[position]) & 0xC0U) == 0x80U) {
        ++position;
    }
    return position;
}

// Breaks a caption into lines at one size, as wide as the room lets them be.
class LineBreaker {
public:
    LineBreaker(const CaptionFit::Measure& measure, CaptionFit::Size size, int width)
        : m_measure(measure), m_size(size), m_width(width) {}

    bool fits(std::string_view text) const {
        return m_measure.width(withoutBlanksAtEnds(text), m_size) <= m_width;
    }

    // Where the first line of text, which starts with no blank, ends; none where words may
    // not be broken and the first one is too wide for the line.
    std::optional<std::size_t> lineEnd(std::string_view text, Breaks breaks) const {
        if (breaks != Breaks::Anywhere) {
            if (const std::size_t end = wordsEnd(text); end > 0) {
                return end;
            }
            if (breaks == Breaks::AtBlanks) {
                return std::nullopt;
            }
        }
        return charactersEnd(text);
    }

    // The whole caption in at most lineCount lines, if it goes into them.
    std::optional<std::vector<std::string>> lines(std::string_view caption, Breaks breaks,
                                                  int lineCount) const {
        std::vector<std::string> lines;
        for (std::string_view rest = caption; !rest.empty();) {
            const std::optional<std::size_t> end = lineEnd(rest, breaks);
            if (static_cast<int>(lines.size()) == lineCount || !end) {
                return std::nullopt;
            }
            lines.emplace_back(withoutBlanksAtEnds(rest.substr(0, *end)));
            rest = afterBlanks(rest.substr(*end));
        }
        return lines;
    }

    // As many lines as fit, the last one cut short with an ellipsis where the caption goes on.
    CaptionFit::Lines shortenedLines(std::string_view caption, int lineCount) const {
        std::vector<std::string> lines;
        std::string_view rest = caption;
        while (!rest.empty() && static_cast<int>(lines.size()) + 1 < lineCount) {
            const std::size_t end = *lineEnd(rest, Breaks::AtBlanksOrInWords);
            lines.emplace_back(withoutBlanksAtEnds(rest.substr(0, end)));
            rest = afterBlanks(rest.substr(end));
        }
        if (rest.empty() || fits(rest)) {
            lines.emplace_back(rest);
            return {m_size, std::move(lines)};
        }
        std::string shortened(CaptionFit::ellipsis);
        for (std::size_t end = nextCharacter(rest, 0); end <= rest.size();
             end = nextCharacter(rest, end)) {
            std::string candidate(withoutBlanksAtEnds(rest.substr(0, end)));
            candidate += CaptionFit::ellipsis;
            if (!fits(candidate)) {
                break;
            }
            shortened = std::move(candidate);
        }
        lines.push_back(std::move(shortened));
        return {m_size, std::move(lines), CaptionFit::Shown::Shortened};
    }

private:
    // After the most whole words that fit; 0 where the first is too wide.
    std::size_t wordsEnd(std::string_view text) const {
        std::size_t end = 0;
        while (end < text.size()) {
            const std::size_t wordStart = text.find_first_not_of(blank, end);
            if (wordStart == std::string_view::npos) {
                break;
            }
            const std::size_t wordEnd = std::min(text.find(blank, wordStart), text.size());
            if (!fits(text.substr(0, wordEnd))) {
                break;
            }
            end = wordEnd;
        }
        return end;
    }

    // After the most characters that fit, one at least.
    std::size_t charactersEnd(std::string_view text) const {
        std::size_t end = nextCharacter(text, 0);
        while (end < text.size()) {
            const std::size_t next = nextCharacter(text, end);
            if (!fits(text.substr(0, next))) {
                break;
            }
            end = next;
        }
        return end;
    }

    const CaptionFit::Measure& m_measure;
    CaptionFit::Size m_size;
    int m_width;
};

// Rounded up, so that the text never gets smaller than the share.
int smallestHeight(int designedHeight, int percent = CaptionFit::smallestPercent) {
    return std::max(1, (designedHeight * percent + 99) / 100);
}

}  // namespace

CaptionFit::Size CaptionFit::fittingSize(int designedHeight,
                                         const std::function<bool(Size)>& fits) {
    if (fits(std::nullopt)) {
        return std::nullopt;
    }
    for (int height = designedHeight - 1; height >= smallestHeight(designedHeight); --height) {
        if (fits(height)) {
            return height;
        }
    }
    return std::nullopt;
}

CaptionFit::Lines CaptionFit::buttonCaption(std::string_view caption, int width, int height,
                                            const Measure& measure) {
    const std::string_view shown = withoutBlanksAtEnds(caption);
    if (shown.empty()) {
        return {};
    }
    const auto lineCount = [&](Size size) {
        return std::min(buttonLines, height / std::max(measure.lineHeight(size), 1));
    };
    const auto linesAt = [&](Size size, Breaks breaks) {
        return LineBreaker(measure, size, width).lines(shown, breaks, lineCount(size));
    };
    // Words are kept whole at every size before any is broken; a name of one word is made
    // only a little smaller before it is broken.
    const bool hasBlank = shown.find(blank) != std::string_view::npos;
    for (const Breaks breaks : {Breaks::AtBlanks, Breaks::Anywhere}) {
        if (auto lines = linesAt(std::nullopt, breaks)) {
            return {std::nullopt, std::move(*lines)};
        }
        const int designedHeight = measure.designedHeight();
        const int smallest = breaks == Breaks::AtBlanks && !hasBlank
                                 ? smallestHeight(designedHeight, wholeWordPercent)
                                 : smallestHeight(designedHeight, smallestPercent);
        for (int size = designedHeight - 1; size >= smallest; --size) {
            if (auto lines = linesAt(size, breaks)) {
                return {size, std::move(*lines)};
            }
        }
    }
    const int designedHeight = measure.designedHeight();
    const int floor = smallestHeight(designedHeight);
    const Size size = floor < designedHeight ? Size(floor) : std::nullopt;
    return LineBreaker(measure, size, width).shortenedLines(shown, std::max(lineCount(size), 1));
}

std::string CaptionFit::tooltip(std::string_view caption, Shown shown, std::string description) {
    if (shown == Shown::Whole) {
        return description;
    }
    std::string text(withoutBlanksAtEnds(caption));
    if (!description.empty()) {
        text += '\n';
        text += description;
    }
    return text;
}

}  // namespace toolkit
