#include "launch/InstalledApplications.h"

#include <algorithm>
#include <tuple>

#include "platform/AsciiCase.h"

namespace launch {

std::vector<InstalledApplication> InstalledApplications::list() {
    return listFrom(systemFolders());
}

// As the file lists sort names: without regard to the case of ASCII letters, names alike but
// for case by their bytes, and one name twice by the files.
void InstalledApplications::sortByName(std::vector<InstalledApplication>& applications) {
    std::vector<std::tuple<std::string, InstalledApplication>> keyed;
    keyed.reserve(applications.size());
    for (InstalledApplication& application : applications) {
        std::string key = platform::AsciiCase::folded(application.name);
        keyed.emplace_back(std::move(key), std::move(application));
    }
    std::ranges::sort(keyed, [](const auto& a, const auto& b) {
        const auto& [keyA, appA] = a;
        const auto& [keyB, appB] = b;
        return std::tie(keyA, appA.name, appA.file) < std::tie(keyB, appB.name, appB.file);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        applications[i] = std::move(std::get<1>(keyed[i]));
    }
}

}  // namespace launch
