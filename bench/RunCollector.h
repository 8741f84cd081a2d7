#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Shows Google Benchmark's summaries on the console and keeps every single repetition, so
// that repetitions of two benchmarks that ran side by side can be set against each other.
class RunCollector final : public benchmark::ConsoleReporter {
public:
    // Plain text, since the output often goes to a log.
    RunCollector() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& reports) override;

    // The repetitions of one benchmark, in the order they ran.
    const std::vector<Run>& runsOf(const std::string& benchmark) const;
    // Whether any repetition failed, as one does whose scene no longer holds.
    bool anyFailed() const { return m_anyFailed; }

private:
    std::map<std::string, std::vector<Run>> m_runs;
    bool m_anyFailed = false;
};

}  // namespace bench
