#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/PathReading.h"
#include "store/RecordFileError.h"
#include "store/SlotNumber.h"

namespace store {

class RecordFile;

// Why a text is read: what is only shown may come from a file that is not trusted, but what
// decides which program runs may not.
enum class ReadFor { Showing, Running };

// The only code that touches the record file. It keeps nothing between calls: every
// operation opens the file by its relative name, does one read or write, and closes it,
// so the current directory at the moment of the call decides which file is meant.
//
// The file is a row of 128-byte records. A record holds either a length-prefixed text
// (two bytes of length, low byte first, then the text) or a cleared field of 20 blanks.
class SlotStore {
public:
    static constexpr std::string_view defaultFileName = "C12323.txt";
    static constexpr std::size_t recordSize = 128;
    static constexpr std::size_t lengthSize = 2;
    static constexpr std::size_t maxTextBytes = recordSize - lengthSize;
    static constexpr std::size_t clearedSize = 20;
    static constexpr char blank = ' ';

    explicit SlotStore(std::filesystem::path fileName = defaultPath());
    // The record file's bare name as a path, made from UTF-8 like every path of the program.
    static std::filesystem::path defaultPath();

    const std::filesystem::path& fileName() const { return m_fileName; }

    // Record-level operations; records are numbered from 1. Texts are read in either system's
    // encoding, since one file is often used from both, and written in this system's own.
    [[nodiscard]] Result<std::string> readText(int record,
                                               ReadFor purpose = ReadFor::Showing) const;
    [[nodiscard]] Result<void> writeText(int record, std::string_view text) const;
    [[nodiscard]] Result<std::string> readFixed20(int record) const;

    // Slot-level operations, the ones the windows use.
    [[nodiscard]] Result<std::string> loadName(SlotNumber slot) const;
    // Every slot's name, each with its own result as loadName gives it, through one open of
    // the file: what the bar shows at its start and whenever the file changes.
    [[nodiscard]] std::array<Result<std::string>, SlotNumber::count> loadNames() const;
    // Every way the stored path may be meant, the likelier first, each with its shown form.
    [[nodiscard]] Result<std::vector<PathReading>> readPathReadings(SlotNumber slot,
                                                                    ReadFor purpose) const;
    [[nodiscard]] Result<void> writePath(SlotNumber slot, std::string_view path) const;
    [[nodiscard]] Result<void> writeName(SlotNumber slot, std::string_view name) const;
    // Clears both of the slot's records and returns the name record's first 20 bytes,
    // which are then 20 blanks. All or nothing: a failed clear leaves the file as it was,
    // unless putting it back failed too, which its error tells.
    [[nodiscard]] Result<std::string> clearSlot(SlotNumber slot) const;
    // Swaps two slots, name and program together: each of the slots' two records takes the
    // other slot's 128 bytes as they are, whatever their form or encoding, in one write with
    // one flush. A file that is missing is refused rather than made. All or nothing, as a
    // clear is.
    [[nodiscard]] Result<void> swapSlots(SlotNumber first, SlotNumber second) const;

    // Makes the record file, empty, where it is missing, as the bar does once at its start; no
    // read makes it, and only a write besides. A file that is there is left as it is.
    [[nodiscard]] Result<void> makeFile() const;

    // Fails with Kind::Untrusted when the file may not say what runs, or as an open fails.
    [[nodiscard]] Result<void> checkTrust() const;

    static constexpr std::uint64_t recordOffset(int record) {
        return static_cast<std::uint64_t>(record - 1) * recordSize;
    }

private:
    // The bytes of a length-prefixed field as they are stored; empty past the end of the file.
    [[nodiscard]] Result<std::string> readField(int record, ReadFor purpose) const;
    // The same from a file that is open already.
    [[nodiscard]] static Result<std::string> readField(const RecordFile& file, std::uint64_t size,
                                                       int record);
    [[nodiscard]] Result<void> writeField(int record, std::string_view field) const;

    std::filesystem::path m_fileName;
};

}  // namespace store
