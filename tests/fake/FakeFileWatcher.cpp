/*
 * Registers with the toolkit on construction and unregisters on destruction, so the toolkit must
 * outlive the watcher.
 */
#include "tests/fake/FakeFileWatcher.h"

#include <utility>

#include "tests/fake/FakeToolkit.h"

namespace fake {

FakeFileWatcher::FakeFileWatcher(FakeToolkit& owner, std::filesystem::path file)
    : m_owner(owner), m_file(std::move(file)) {
    m_owner.add(*this);
}

FakeFileWatcher::~FakeFileWatcher() { m_owner.remove(*this); }

}  // namespace fake
