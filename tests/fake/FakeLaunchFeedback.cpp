/*
 * Keeps a list of announced starts and writes each announcement and its outcome to the toolkit's
 * record. The sequence handed out refers back to its entry, so this object must outlive it.
 */
#include "tests/fake/FakeLaunchFeedback.h"

#include "tests/fake/FakeLaunchSequence.h"
#include "tests/fake/FakeToolkit.h"

namespace fake {

FakeLaunchFeedback::FakeLaunchFeedback(FakeToolkit& toolkit) : m_toolkit(toolkit) {}

std::unique_ptr<toolkit::LaunchSequence> FakeLaunchFeedback::announce(std::string_view name,
                                                                      std::string_view binary) {
    const std::string id = "fake-launch-" + std::to_string(m_sequences.size() + 1);
    m_sequences.push_back({std::string(name), std::string(binary), id});
    m_toolkit.record("announce " + std::string(name));
    // The sequence gets an index, not a reference, because later announcements may move the
    // entries. Entries are never removed, so the index stays valid.
    return std::make_unique<FakeLaunchSequence>(*this, m_sequences.size() - 1);
}

// The first outcome stands: a later one changes nothing and records nothing.
void FakeLaunchFeedback::settle(std::size_t index, Outcome outcome) {
    Sequence& sequence = m_sequences.at(index);
    if (sequence.outcome != Outcome::Announced) {
        return;
    }
    sequence.outcome = outcome;
    m_toolkit.record((outcome == Outcome::Started ? "started " : "cancelled ") +
                     sequence.startupId);
}

}  // namespace fake
