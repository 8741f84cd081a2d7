#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace bench {

// The command line of a whole-process benchmark: [--repetitions N] [start-up] [launch]
// [memory] [applications], the last under Wine only. Without figures named, every figure
// runs.
class BenchOptions {
public:
    // Throws std::invalid_argument, with a usage line that names the program, on anything else.
    static BenchOptions parse(int argc, char** argv, std::string_view program);

    // With --repetitions, that many rounds and no warm-up; otherwise the figure's own counts.
    [[nodiscard]] int roundsFor(int usual) const { return m_repetitions.value_or(usual); }
    [[nodiscard]] int warmupsFor(int usual) const { return m_repetitions ? 0 : usual; }
    [[nodiscard]] bool wants(std::string_view figure) const {
        return m_figures.empty() || m_figures.contains(figure);
    }

private:
    std::optional<int> m_repetitions;
    std::set<std::string, std::less<>> m_figures;
};

}  // namespace bench
