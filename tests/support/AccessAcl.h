#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace support {

// POSIX ACLs set straight through their extended attributes, as setfacl would set them, so
// that the tests need no setfacl. Each entry is one line of an ACL: a tag, an id for a named
// user or group, and the permission bits (4 read, 2 write, 1 execute).
class AccessAcl {
public:
    enum class Tag : std::uint16_t {
        Owner = 0x01,
        User = 0x02,
        OwningGroup = 0x04,
        Group = 0x08,
        Mask = 0x10,
        Other = 0x20,
    };
    struct Entry {
        Tag tag;
        std::uint16_t permissions;
        std::uint32_t id = undefinedId;
    };
    static constexpr std::uint32_t undefinedId = 0xFFFFFFFF;
    static constexpr std::uint16_t readWrite = 6;
    static constexpr std::uint16_t all = 7;

    // Whether the file system of the folder keeps ACLs; the reason why not, otherwise.
    static std::string unsupportedReason(const std::filesystem::path& folder);

    // The attribute's bytes, version word first.
    static std::string bytes(const std::vector<Entry>& entries);
    // An ACL of the owner's, the owning group's and the others' mode bits with the extra
    // entries and a mask of the given bits.
    static std::vector<Entry> withEntries(const std::vector<Entry>& extra, std::uint16_t mask);

    // Sets the file's or folder's access ACL.
    static void setAccess(const std::filesystem::path& path, const std::vector<Entry>& entries);
    // Sets the folder's default ACL, which what is made in it inherits.
    static void setDefault(const std::filesystem::path& folder, const std::vector<Entry>& entries);
};

}  // namespace support
