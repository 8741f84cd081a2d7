// Parses arbitrary bytes as a file's access ACL attribute, as the trust checks read it from a
// file that another user may have set up, and holds the answer against a plain reading of the
// same bytes: what is accepted, and who besides the owner may write.
//
// Input: the first four bytes are the owning group's id, the rest the attribute's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AccessControlList.h"
#include "tests/fuzz/Invariant.h"

namespace {

using fuzz::Invariant;
using platform::AccessControlList;

std::uint32_t numberAt(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// The entries as a reader who follows the layout byte by byte sees them, or nothing where the
// layout itself is broken.
struct Plain {
    bool wellFormed = false;
    std::vector<AccessControlList::Entry> entries;
};

Plain plainReading(std::string_view bytes) {
    Plain plain;
    if (bytes.size() < 4 || (bytes.size() - 4) % 8 != 0 || numberAt(bytes, 0, 4) != 2) {
        return plain;
    }
    int owners = 0;
    int owningGroups = 0;
    int others = 0;
    int masks = 0;
    for (std::size_t at = 4; at < bytes.size(); at += 8) {
        const std::uint32_t tag = numberAt(bytes, at, 2);
        switch (tag) {
            case 0x01:
                ++owners;
                break;
            case 0x04:
                ++owningGroups;
                break;
            case 0x20:
                ++others;
                break;
            case 0x10:
                ++masks;
                break;
            case 0x02:
            case 0x08:
                break;
            default:
                return plain;
        }
        plain.entries.push_back({static_cast<AccessControlList::Tag>(tag),
                                 static_cast<std::uint16_t>(numberAt(bytes, at + 2, 2)),
                                 numberAt(bytes, at + 4, 4)});
    }
    plain.wellFormed = owners == 1 && owningGroups == 1 && others == 1 && masks <= 1;
    return plain;
}

bool writes(std::uint16_t permissions) {
    return (permissions & AccessControlList::writePermission) != 0;
}

void checkWriters(const AccessControlList& list, const Plain& plain, std::uint32_t owningGroup,
                  std::string_view text) {
    using Tag = AccessControlList::Tag;
    bool maskWrites = true;
    for (const auto& entry : plain.entries) {
        if (entry.tag == Tag::Mask) {
            maskWrites = writes(entry.permissions);
        }
    }
    const AccessControlList::Writers writers = list.writers(owningGroup);
    std::vector<std::uint32_t> users;
    std::vector<std::uint32_t> groups;
    bool everyone = false;
    for (const auto& entry : plain.entries) {
        const bool entryWrites = writes(entry.permissions);
        if (entry.tag == Tag::Other) {
            everyone = entryWrites;
        } else if (entryWrites && maskWrites && entry.tag == Tag::User) {
            users.push_back(entry.id);
        } else if (entryWrites && maskWrites && entry.tag == Tag::Group) {
            groups.push_back(entry.id);
        } else if (entryWrites && maskWrites && entry.tag == Tag::OwningGroup) {
            groups.push_back(owningGroup);
        }
    }
    std::vector<std::uint32_t> foundUsers = writers.users;
    std::vector<std::uint32_t> foundGroups = writers.groups;
    std::ranges::sort(users);
    std::ranges::sort(groups);
    std::ranges::sort(foundUsers);
    std::ranges::sort(foundGroups);
    Invariant::require(foundUsers == users, "the users who may write differ", text);
    Invariant::require(foundGroups == groups, "the groups who may write differ", text);
    Invariant::require(writers.everyone == everyone, "whether everyone may write differs", text);
    // A write that the mask takes away is no one's but the owner's and the others'.
    if (!maskWrites) {
        Invariant::require(writers.users.empty() && writers.groups.empty(),
                           "a user or group writes through a mask without write", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(  // NOLINT(readability-identifier-naming)
    const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::uint32_t owningGroup = numberAt(input, 0, 4);
    const std::string_view bytes = input.substr(4);
    const auto list = AccessControlList::parse(bytes);
    const Plain plain = plainReading(bytes);
    Invariant::require(list.has_value() == plain.wellFormed,
                       list ? "a broken ACL was accepted" : "a well-formed ACL was refused", bytes);
    if (list) {
        Invariant::require(list->entries().size() == plain.entries.size(),
                           "the entries were not all read", bytes);
        checkWriters(*list, plain, owningGroup, bytes);
    }
    return 0;
}
