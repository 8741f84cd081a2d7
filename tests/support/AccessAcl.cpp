/*
 * Builds POSIX ACLs as the bytes of the kernel's extended attributes and sets them with setxattr.
 * A caller gets a list from withEntries and passes it to setAccess or setDefault, which encode it
 * through bytes and throw if the kernel refuses it. unsupportedReason tries the same on a
 * throwaway folder, so that a test can ask first.
 */
#include "tests/support/AccessAcl.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace support {

namespace {

// Size is in bytes, at most 4: the tag 0x10 in two bytes becomes 10 00.
void putLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

void set(const std::filesystem::path& path, const char* name, const std::string& bytes) {
    if (::setxattr(path.c_str(), name, bytes.data(), bytes.size(), 0) != 0) {
        throw std::system_error(errno, std::system_category(),
                                std::string("cannot set ") + name + " of " + path.string());
    }
}

}  // namespace

std::string AccessAcl::unsupportedReason(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".acl-probe";
    std::filesystem::create_directory(probe);
    const std::string acl = bytes(withEntries({}, all));
    const int set = ::setxattr(probe.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0);
    // Saved at once, because removing the probe may change errno.
    const int error = errno;
    std::filesystem::remove(probe);
    if (set == 0) {
        return {};
    }
    return "the file system of " + folder.string() + " keeps no POSIX ACLs (" +
           std::strerror(error) + ")";
}

std::string AccessAcl::bytes(const std::vector<Entry>& entries) {
    std::string bytes;
    // The version, 2, takes four bytes and each entry eight, so four entries make 36 bytes.
    putLittleEndian(bytes, 2, 4);
    for (const Entry& entry : entries) {
        putLittleEndian(bytes, static_cast<std::uint16_t>(entry.tag), 2);
        putLittleEndian(bytes, entry.permissions, 2);
        putLittleEndian(bytes, entry.id, 4);
    }
    return bytes;
}

std::vector<AccessAcl::Entry> AccessAcl::withEntries(const std::vector<Entry>& extra,
                                                     std::uint16_t mask) {
    // The kernel wants the entries in the order of their tags, and named ones by id.
    std::vector<Entry> entries = {{Tag::Owner, all}};
    // Named users keep the order they are given in, so the caller must sort them by id. Extra
    // entries that are neither User nor Group are left out.
    for (const Entry& entry : extra) {
        if (entry.tag == Tag::User) {
            entries.push_back(entry);
        }
    }
    entries.push_back({Tag::OwningGroup, 5});
    for (const Entry& entry : extra) {
        if (entry.tag == Tag::Group) {
            entries.push_back(entry);
        }
    }
    // The mask limits named entries and the owning group: with mask 4, the group's 5 allows
    // reading only.
    entries.push_back({Tag::Mask, mask});
    entries.push_back({Tag::Other, 5});
    return entries;
}

void AccessAcl::setAccess(const std::filesystem::path& path, const std::vector<Entry>& entries) {
    set(path, "system.posix_acl_access", bytes(entries));
}

void AccessAcl::setDefault(const std::filesystem::path& folder, const std::vector<Entry>& entries) {
    set(folder, "system.posix_acl_default", bytes(entries));
}

}  // namespace support
