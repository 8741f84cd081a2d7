#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A POSIX access ACL in the form Linux keeps it in a file's "system.posix_acl_access"
// extended attribute: a version word and then entries of a tag, permission bits and an id,
// every number little-endian. What matters to the bar is who besides the owner may write.
class AccessControlList {
public:
    static constexpr std::string_view attributeName = "system.posix_acl_access";

    enum class Tag : std::uint16_t {
        Owner = 0x01,        // the file's owner, as the mode's user bits
        User = 0x02,         // a named user
        OwningGroup = 0x04,  // the file's group
        Group = 0x08,        // a named group
        Mask = 0x10,         // the most that any user or group entry but the owner's grants
        Other = 0x20,        // everyone else, as the mode's other bits
    };
    static constexpr std::uint16_t writePermission = 0x02;

    struct Entry {
        Tag tag;
        std::uint16_t permissions;
        std::uint32_t id;  // of a named user or group; meaningless for the other tags
    };

    // Who may write besides the owner. The owning group is among the groups.
    struct Writers {
        std::vector<std::uint32_t> users;
        std::vector<std::uint32_t> groups;
        bool everyone = false;
    };

    // Nothing for bytes that are no ACL of the one version there is, with an entry of an
    // unknown tag, or without one each of the owner's, the owning group's and the others'.
    static std::optional<AccessControlList> parse(std::string_view bytes);

    const std::vector<Entry>& entries() const { return m_entries; }
    // Each user and group entry counts only as far as the mask lets it.
    Writers writers(std::uint32_t owningGroup) const;

private:
    explicit AccessControlList(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

    std::vector<Entry> m_entries;
};

}  // namespace platform
