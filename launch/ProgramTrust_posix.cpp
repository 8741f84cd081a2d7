#include "launch/ProgramTrust.h"

#include <utility>

#include "store/TrustRule.h"

namespace launch {

// The record file's rule, through the same link chain, ACL and folder checks; only a refusal
// for trust is the answer here, since a program that cannot be examined fails to start and
// that start reports it.
std::optional<store::RecordFileError> ProgramTrust::distrust(const std::filesystem::path& program) {
    auto checked = store::TrustRule::check(program, store::TrustRule::Owners::UserOrRoot);
    if (checked || checked.error().kind() != store::RecordFileError::Kind::Untrusted) {
        return std::nullopt;
    }
    return std::move(checked.error());
}

}  // namespace launch
