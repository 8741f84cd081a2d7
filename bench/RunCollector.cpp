#include "bench/RunCollector.h"

namespace bench {

void RunCollector::ReportRuns(const std::vector<Run>& reports) {
    std::vector<Run> shown;
    for (const Run& run : reports) {
        m_anyFailed = m_anyFailed || run.error_occurred;
        // A run that failed measured nothing, so it counts in no figure; the console shows
        // why it failed.
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
            m_runs[run.run_name.function_name].push_back(run);
        }
        // A single repetition has no summary, and a failed one none either, so it is shown
        // itself.
        if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1 || run.error_occurred) {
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
