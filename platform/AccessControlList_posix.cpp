/*
 * Decodes the bytes of an ACL into entries and works out from them who may write. parse is the
 * only way in, as the constructor is private, so writers can rely on what parse has checked: known
 * tags, one entry each for the owner, the owning group and the others, and at most one mask.
 */
#include "platform/AccessControlList.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr std::uint32_t version = 2;
constexpr std::size_t headerSize = 4;
constexpr std::size_t entrySize = 8;

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        // Goes from the last byte down, so that the first ends up lowest: 02 00 00 00 gives 2. The
        // cast keeps bytes from 0x80 up from turning negative and filling the higher bits.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

bool isKnown(std::uint16_t tag) {
    using Tag = AccessControlList::Tag;
    constexpr std::array known = {Tag::Owner, Tag::User, Tag::OwningGroup,
                                  Tag::Group, Tag::Mask, Tag::Other};
    return std::ranges::any_of(known,
                               [tag](Tag each) { return static_cast<std::uint16_t>(each) == tag; });
}

}  // namespace

std::optional<AccessControlList> AccessControlList::parse(std::string_view bytes) {
    // The size is checked first, since the subtraction would wrap around for fewer than 4 bytes.
    // Three entries make 4 + 3 * 8 = 28 bytes; 30 would leave 2 over and are refused.
    if (bytes.size() < headerSize || (bytes.size() - headerSize) % entrySize != 0 ||
        littleEndian(bytes, 0, 4) != version) {
        return std::nullopt;
    }
    std::vector<Entry> entries;
    for (std::size_t at = headerSize; at < bytes.size(); at += entrySize) {
        const auto tag = static_cast<std::uint16_t>(littleEndian(bytes, at, 2));
        if (!isKnown(tag)) {
            return std::nullopt;
        }
        entries.push_back(
            {.tag = static_cast<Tag>(tag),
             .permissions = static_cast<std::uint16_t>(littleEndian(bytes, at + 2, 2)),
             .id = littleEndian(bytes, at + 4, 4)});
    }
    const auto count = [&entries](Tag tag) {
        return std::ranges::count(entries, tag, &Entry::tag);
    };
    if (count(Tag::Owner) != 1 || count(Tag::OwningGroup) != 1 || count(Tag::Other) != 1 ||
        count(Tag::Mask) > 1) {
        return std::nullopt;
    }
    return AccessControlList(std::move(entries));
}

AccessControlList::Writers AccessControlList::writers(std::uint32_t owningGroup) const {
    // Without a mask, which only an ACL of the three basic entries may lack, nothing is masked.
    std::uint16_t mask = 0xFFFF;
    // The mask is found in a pass of its own, so the result does not depend on where it stands
    // among the entries. With a mask of 0x04, a named user's 0x06 gives no write access.
    for (const Entry& entry : m_entries) {
        if (entry.tag == Tag::Mask) {
            mask = entry.permissions;
        }
    }
    Writers writers;
    for (const Entry& entry : m_entries) {
        const bool writes = (entry.permissions & writePermission) != 0;
        const bool writesThroughMask = writes && (mask & writePermission) != 0;
        switch (entry.tag) {
            case Tag::User:
                if (writesThroughMask) {
                    writers.users.push_back(entry.id);
                }
                break;
            case Tag::OwningGroup:
                if (writesThroughMask) {
                    writers.groups.push_back(owningGroup);
                }
                break;
            case Tag::Group:
                if (writesThroughMask) {
                    writers.groups.push_back(entry.id);
                }
                break;
            case Tag::Other:
                // The mask does not limit the others. Plain assignment is enough because parse
                // admits exactly one such entry.
                writers.everyone = writes;
                break;
            case Tag::Owner:
            case Tag::Mask:
                break;
        }
    }
    return writers;
}

}  // namespace platform
