#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "store/RecordFileError.h"

namespace store {

// An open record file. It exists for one access and closes itself on every way out.
class RecordFile {
public:
    enum class Purpose {
        Read,   // opens read-only when the file may not be written, so reads still work
        Write,  // needs write access
    };

    // Makes a write past the process's file size limit fail instead of ending the program.
    // A process-wide setting: main() makes it once, before anything is written.
    static void prepareProcess();

    // Opens the file for reading and writing, creating it empty when it is missing. Anything
    // but a regular file under that name is refused, without waiting on a pipe or device.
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
