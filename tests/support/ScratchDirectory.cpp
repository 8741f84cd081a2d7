/*
 * Makes a randomly named folder, moves the whole process into it and undoes both on destruction.
 * The static helpers write and read whole files as raw bytes and work without an object.
 */
#include "tests/support/ScratchDirectory.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace support {

namespace {

// A new folder under the system's temporary folder that only its owner may use.
std::filesystem::path freshFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("vornic-test-" + std::to_string(random()));
        // create_directory returns false for a folder that already exists, so a name in use leads
        // to another attempt instead of a shared folder. Other errors throw.
        if (std::filesystem::create_directory(folder)) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
            return folder;
        }
    }
    throw std::runtime_error("cannot make a scratch directory");
}

}  // namespace

// The previous directory is read before the new folder is entered, so the destructor can go back
// to it.
ScratchDirectory::ScratchDirectory()
    : m_previous(std::filesystem::current_path()), m_path(freshFolder()) {
    std::filesystem::current_path(m_path);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;  // a scratch directory left behind harms nothing
    // The process leaves the folder first, as Windows does not remove a directory that is in use
    // as the current one.
    std::filesystem::current_path(m_previous, ignored);
    // A test may have taken permissions from the folder, and remove_all needs them to list and
    // delete its content.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

void ScratchDirectory::writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::string ScratchDirectory::readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error; Marker::waitFor takes that
    // as not yet complete.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ScratchDirectory::writeScript(const std::filesystem::path& file, std::string_view body) {
    writeFile(file, "#!/bin/sh\n" + std::string(body) + "\n");
    // This replaces the mode as a whole, giving 0750.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
}

}  // namespace support
