#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "store/RecordFileError.h"

namespace store {

// An open record file. It exists for one access and closes itself on every way out.
class RecordFile {
public:
    // Reads open the file read-only when it may not be written, so that they still work.
    // Only the bar's start and the user's edits make a missing file: a read never does, so
    // that a file removed while the bar runs stays removed.
    enum class Purpose {
        Show,   // reads what is only shown: a file that is not trusted still serves
        Run,    // reads what decides which program runs: only a trusted file serves
        Write,  // needs write access to a trusted file, and makes it when it is missing
        Start,  // makes the file when it is missing, and otherwise serves as Show does
    };

    // Names the folders, separated by colons, whose record file is shared on purpose and
    // trusted whoever owns it. Only Linux asks whom a file belongs to.
    static constexpr std::string_view trustedFoldersVariable = "VORNIC_BAR_TRUSTED_FOLDERS";

    // Makes a write past the process's file size limit fail instead of ending the program.
    // A process-wide setting: main() makes it once, before anything is written.
    static void prepareProcess();

    // Opens the file for reading and writing, or for reading alone where writing is refused,
    // and makes it empty when it is missing where the purpose allows. Anything but a regular
    // file under that name is refused, without waiting on a pipe or device.
    // On Linux a file is trusted only when the user who runs the bar owns it and no other
    // user may change or replace it; a new file is never made through a link.
    [[nodiscard]] static Result<RecordFile> open(const std::filesystem::path& path,
                                                 Purpose purpose);

    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    [[nodiscard]] Result<std::uint64_t> size() const;
    // Reads up to buffer.size() bytes at offset; fewer only where the file ends.
    [[nodiscard]] Result<std::size_t> readAt(std::uint64_t offset, std::span<char> buffer) const;
    // Writes all of bytes at offset. A gap past the old end reads as zero bytes.
    [[nodiscard]] Result<void> writeAt(std::uint64_t offset, std::span<const char> bytes);
    // Returns once what was written has reached the storage device.
    [[nodiscard]] Result<void> flush();
    // Shortens the file; used only to take back an extension that a failed write made.
    [[nodiscard]] Result<void> resize(std::uint64_t size);

private:
    explicit RecordFile(std::intptr_t handle) : m_handle(handle) {}
    void close() noexcept;

    static constexpr std::intptr_t noHandle = -1;
    std::intptr_t m_handle = noHandle;
};

}  // namespace store
