/*
 * Collects pairs of measurements and prints how each subject compares with its baseline. Pairs are
 * kept raw in two parallel lists, filled one at a time or from two spans. Nothing is cached:
 * printing works out each series' summary as it writes the row, so a pair counts if it was added
 * before then.
 */
#include "bench/RatioSeries.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <string_view>
#include <utility>

namespace bench {

namespace {

// Takes its own copy, because sorting the caller's list would break the pairing by index. An even
// count gives the mean of the middle two: 3, 1, 2, 10 gives 2.5.
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

RatioSeries::RatioSeries(std::string figure, std::string unit, std::optional<double> goal)
    : m_figure(std::move(figure)), m_unit(std::move(unit)), m_goal(goal) {}

RatioSeries RatioSeries::fromPairs(std::string figure, std::string unit, std::optional<double> goal,
                                   std::span<const double> subjects,
                                   std::span<const double> baselines) {
    RatioSeries series(std::move(figure), std::move(unit), goal);
    // Stops at the shorter span, so a value without a partner is dropped.
    for (std::size_t i = 0; i < subjects.size() && i < baselines.size(); ++i) {
        series.add(subjects[i], baselines[i]);
    }
    return series;
}

// Both lists must grow together, since summary() indexes them with one counter.
void RatioSeries::add(double subject, double baseline) {
    m_subjects.push_back(subject);
    m_baselines.push_back(baseline);
}

RatioSeries::Summary RatioSeries::summary() const {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < m_subjects.size(); ++i) {
        ratios.push_back(m_subjects[i] / m_baselines[i]);
    }
    Summary summary;
    summary.pairs = ratios.size();
    summary.subjectMedian = median(m_subjects);
    summary.baselineMedian = median(m_baselines);
    // This is the median of the ratios, not the ratio of the medians: pairs 2/1, 9/3 and 4/4 give
    // 2, while their medians, 4 and 3, would give 1.33.
    summary.ratioMedian = median(ratios);
    // The minimum of an empty range is undefined, so an empty series keeps its zeros.
    if (!ratios.empty()) {
        summary.ratioMin = std::ranges::min(ratios);
        summary.ratioMax = std::ranges::max(ratios);
    }
    return summary;
}

void RatioSeries::print(std::ostream& out, std::span<const RatioSeries> series) {
    const auto ratio = [&out](double value) {
        out << std::setw(8) << std::fixed << std::setprecision(2) << value << 'x';
    };
    // The figure column fits the longest name, so that every row keeps the same columns.
    std::size_t nameWidth = std::string_view("figure").size();
    for (const RatioSeries& one : series) {
        nameWidth = std::max(nameWidth, one.m_figure.size());
    }
    const int figureWidth = static_cast<int>(nameWidth) + 1;
    out << std::left << std::setw(figureWidth) << "figure" << std::right << std::setw(6) << "pairs"
        << std::setw(16) << "measured" << std::setw(16) << "baseline" << std::setw(9) << "ratio"
        << std::setw(9) << "min" << std::setw(9) << "max" << std::setw(8) << "goal"
        << "  reached\n";
    for (const RatioSeries& one : series) {
        const Summary s = one.summary();
        // Value, space and unit take 12 + 1 + 3 characters, matching the heading's 16.
        out << std::left << std::setw(figureWidth) << one.m_figure << std::right << std::setw(6)
            << s.pairs << std::fixed << std::setprecision(2) << std::setw(12) << s.subjectMedian
            << ' ' << std::left << std::setw(3) << one.m_unit << std::right << std::setw(12)
            << s.baselineMedian << ' ' << std::left << std::setw(3) << one.m_unit << std::right;
        ratio(s.ratioMedian);
        ratio(s.ratioMin);
        ratio(s.ratioMax);
        if (!one.m_goal) {
            out << std::setw(8) << "-"
                << "  -\n";
            continue;
        }
        // The goal is an upper limit, compared unrounded: 1.054 prints as 1.05x yet misses a goal
        // of 1.05.
        out << std::setw(7) << std::setprecision(2) << *one.m_goal << 'x' << "  "
            << (s.pairs == 0 ? "-" : (s.ratioMedian <= *one.m_goal ? "yes" : "no")) << '\n';
    }
}

}  // namespace bench
