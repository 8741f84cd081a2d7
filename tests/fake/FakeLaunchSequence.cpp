/*
 * Passes the fate of one announced start to the shared feedback, which keeps the data of the start
 * under the index held here.
 */
#include "tests/fake/FakeLaunchSequence.h"

#include "tests/fake/FakeLaunchFeedback.h"

namespace fake {

FakeLaunchSequence::FakeLaunchSequence(FakeLaunchFeedback& feedback, std::size_t index)
    : m_feedback(feedback), m_index(index) {}

FakeLaunchSequence::~FakeLaunchSequence() {
    // This also runs after started(), so settle() is then called a second time for the same index.
    m_feedback.settle(m_index, FakeLaunchFeedback::Outcome::Cancelled);
}

std::string FakeLaunchSequence::startupId() const {
    return m_feedback.sequences().at(m_index).startupId;
}

void FakeLaunchSequence::started() {
    m_feedback.settle(m_index, FakeLaunchFeedback::Outcome::Started);
}

}  // namespace fake
