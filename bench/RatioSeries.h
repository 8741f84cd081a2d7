#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bench {

// Pairs of measurements, one of the bar and one of its baseline, taken close together in the
// same run. Each figure is the pair's ratio, so that the machine's noise, which strikes both
// alike, mostly cancels; the spread of the ratios shows what noise is left.
class RatioSeries {
public:
    struct Summary {
        std::size_t pairs = 0;
        double subjectMedian = 0;
        double baselineMedian = 0;
        double ratioMedian = 0;
        double ratioMin = 0;
        double ratioMax = 0;
    };

    // A series without a goal is shown for comparison only.
    RatioSeries(std::string figure, std::string unit, std::optional<double> goal);

    // The series of the pairs subjects[i] / baselines[i].
    static RatioSeries fromPairs(std::string figure, std::string unit, std::optional<double> goal,
                                 std::span<const double> subjects,
                                 std::span<const double> baselines);

    void add(double subject, double baseline);
    Summary summary() const;

    // One row per series: medians of both, then the ratio's median, min and max, and
    // whether the median ratio reaches the goal.
    static void print(std::ostream& out, std::span<const RatioSeries> series);

private:
    std::string m_figure;
    std::string m_unit;
    std::optional<double> m_goal;
    std::vector<double> m_subjects;
    std::vector<double> m_baselines;
};

}  // namespace bench
