/*
 * Turns a list of wildcards separated by semicolons into a test for file names. The constructor
 * cuts and trims the text once, keeps the wildcards and notes whether one of them asks for
 * programs. matchesName then tries them in turn until one matches, without regard to the case of
 * ASCII letters.
 */
#include "toolkit/FilePattern.h"

#include <algorithm>
#include <array>

namespace toolkit {

namespace {

char folded(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalFolded(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return folded(x) == folded(y); });
}

// Classic wildcard matching with backtracking to the last "*".
bool wildcardMatches(std::string_view wildcard, std::string_view name) {
    std::size_t w = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (w < wildcard.size() && (wildcard[w] == '?' || folded(wildcard[w]) == folded(name[n]))) {
            ++w;
            ++n;
        } else if (w < wildcard.size() && wildcard[w] == '*') {
            starAt = w++;
            resumeAt = n;
        } else if (starAt != std::string_view::npos) {
            // The last star takes one more character and matching resumes behind it: with "*.txt"
            // and "a.b.txt", the star grows until it holds "a.b".
            w = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can stand for nothing, may remain.
    while (w < wildcard.size() && wildcard[w] == '*') {
        ++w;
    }
    return w == wildcard.size();
}

bool isProgramWildcard(std::string_view wildcard) {
    constexpr std::array<std::string_view, 4> programs = {"*.exe", "*.bat", "*.com", "*.cmd"};
    return std::ranges::any_of(
        programs, [&](std::string_view program) { return equalFolded(program, wildcard); });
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
        // After the last wildcard end is the whole length, so end + 1 is cut back to stay within
        // the text.
        pattern.remove_prefix(std::min(end + 1, pattern.size()));
    }
    // "*.*" is the classic way to say every file, names without a dot included.
    std::ranges::replace(m_wildcards, std::string("*.*"), std::string(everyFile));
}

bool FilePattern::matchesName(std::string_view name) const {
    // Without wildcards no name matches.
    return std::ranges::any_of(
        m_wildcards, [&](const std::string& wildcard) { return wildcardMatches(wildcard, name); });
}

}  // namespace toolkit
