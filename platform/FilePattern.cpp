/*
 * Splits a pattern at its semicolons into wildcards once, on construction, and later tests a name
 * against them until one matches. The constructor also notes whether a wildcard asks for programs,
 * which the folder listing reads to admit executable files as well. A pattern of nothing but
 * blanks and semicolons leaves no wildcards and so matches no name.
 */
#include "platform/FilePattern.h"

#include <algorithm>
#include <array>

#include "platform/AsciiCase.h"

namespace platform {

namespace {

using Case = AsciiCase;

// Classic wildcard matching with backtracking to the last "*".
bool wildcardMatches(std::string_view wildcard, std::string_view name) {
    std::size_t w = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (w < wildcard.size() &&
            (wildcard[w] == '?' || Case::folded(wildcard[w]) == Case::folded(name[n]))) {
            ++w;
            ++n;
        } else if (w < wildcard.size() && wildcard[w] == '*') {
            starAt = w++;
            resumeAt = n;
        } else if (starAt != std::string_view::npos) {
            // Let the last star take one more character and try the rest again. With "*.txt" on
            // "a.b.txt", the dot at 1 matches but "t" fails against "b", so matching resumes at 2
            // and succeeds from 3.
            w = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which may stand for nothing, can be left over.
    while (w < wildcard.size() && wildcard[w] == '*') {
        ++w;
    }
    return w == wildcard.size();
}

bool isProgramWildcard(std::string_view wildcard) {
    constexpr std::array<std::string_view, 4> programs = {"*.exe", "*.bat", "*.com", "*.cmd"};
    return std::ranges::any_of(programs, [&](std::string_view program) {
        return AsciiCase::equalIgnoringCase(program, wildcard);
    });
}

}  // namespace

FilePattern::FilePattern(std::string_view pattern) {
    while (!pattern.empty()) {
        const std::size_t end = std::min(pattern.find(';'), pattern.size());
        std::string_view wildcard = pattern.substr(0, end);
        while (!wildcard.empty() && wildcard.front() == ' ') {
            wildcard.remove_prefix(1);
        }
        while (!wildcard.empty() && wildcard.back() == ' ') {
            wildcard.remove_suffix(1);
        }
        if (!wildcard.empty()) {
            m_wildcards.emplace_back(wildcard);
            m_asksForPrograms = m_asksForPrograms || isProgramWildcard(wildcard);
        }
        // After the last wildcard end equals the size, and the clamp keeps end + 1 from running
        // past it.
        pattern.remove_prefix(std::min(end + 1, pattern.size()));
    }
    // "*.*" is the classic way to say every file, names without a dot included.
    std::ranges::replace(m_wildcards, std::string("*.*"), std::string(everyFile));
}

bool FilePattern::matchesName(std::string_view name) const {
    return std::ranges::any_of(
        m_wildcards, [&](const std::string& wildcard) { return wildcardMatches(wildcard, name); });
}

}  // namespace platform
