/*
 * Sorts every reported run two ways: iteration runs are filed by function name for later lookup,
 * while aggregates and unrepeated runs go on to the console.
 */
#include "bench/RunCollector.h"

namespace bench {

void RunCollector::ReportRuns(const std::vector<Run>& reports) {
    std::vector<Run> shown;
    for (const Run& run : reports) {
        if (run.run_type == Run::RT_Iteration) {
            m_runs[run.run_name.function_name].push_back(run);
        }
        // A single repetition has no summary, so it is shown itself.
        if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) {
            shown.push_back(run);
        }
    }
    if (!shown.empty()) {
        ConsoleReporter::ReportRuns(shown);
    }
}

const std::vector<RunCollector::Run>& RunCollector::runsOf(const std::string& benchmark) const {
    // An unknown name gets this shared empty list, so the returned reference stays valid.
    static const std::vector<Run> none;
    const auto found = m_runs.find(benchmark);
    return found == m_runs.end() ? none : found->second;
}

}  // namespace bench
