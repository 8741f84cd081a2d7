#include "launch/ProgramTrust.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Utf16.h"

namespace launch {

namespace {

using Reason = store::RecordFileError::Reason;

// What lets an account put another file in a program's place: in its folder, adding a file or
// removing one; on the file itself, changing it or its access list.
constexpr ACCESS_MASK folderWrites =
    FILE_ADD_FILE | FILE_DELETE_CHILD | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
constexpr ACCESS_MASK fileWrites = FILE_WRITE_DATA | FILE_APPEND_DATA | WRITE_DAC | WRITE_OWNER |
                                   DELETE | GENERIC_WRITE | GENERIC_ALL;

struct LocalRelease {
    void operator()(void* memory) const { LocalFree(memory); }
};
// Memory that the system allocated for the caller: descriptors, identifiers, their texts.
using LocalMemory = std::unique_ptr<void, LocalRelease>;

// The accounts that may write a program without making it another user's: the user, the
// system, the administrators and the installer service, whose files the system trusts alike.
class TrustedAccounts {
public:
    TrustedAccounts() {
        for (const wchar_t* sid : {L"S-1-5-18", L"S-1-5-32-544",
                                   L"S-1-5-80-956008885-3418522649-1831038044-1853292631-"
                                   L"2271478464"}) {
            PSID converted = nullptr;
            if (ConvertStringSidToSidW(sid, &converted)) {
                m_owned.emplace_back(converted);
            }
        }
        HANDLE token = nullptr;
        if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
            DWORD size = 0;
            GetTokenInformation(token, TokenUser, nullptr, 0, &size);
            m_user.resize(size);
            if (!GetTokenInformation(token, TokenUser, m_user.data(), size, &size)) {
                m_user.clear();
            }
            CloseHandle(token);
        }
    }

    bool contains(PSID sid) const {
        if (!m_user.empty() &&
            EqualSid(sid, reinterpret_cast<const TOKEN_USER*>(m_user.data())->User.Sid)) {
            return true;
        }
        for (const LocalMemory& owned : m_owned) {
            if (EqualSid(sid, owned.get())) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<LocalMemory> m_owned;
    std::vector<BYTE> m_user;
};

std::string accountName(PSID sid) {
    wchar_t name[256];
    wchar_t domain[256];
    DWORD nameSize = 256;
    DWORD domainSize = 256;
    SID_NAME_USE use{};
    if (LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use)) {
        return platform::Utf16::toUtf8(name);
    }
    wchar_t* text = nullptr;
    if (ConvertSidToStringSidW(sid, &text)) {
        const LocalMemory owned(text);
        return platform::Utf16::toUtf8(text);
    }
    return "another account";
}

struct Security {
    LocalMemory descriptor;
    PSID owner = nullptr;
    PACL access = nullptr;
};

std::optional<Security> securityOf(const std::wstring& path) {
    Security security;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(
            path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
            &security.owner, nullptr, &security.access, nullptr, &descriptor) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    security.descriptor.reset(descriptor);
    return security;
}

// Whether an account that is not trusted is granted one of the rights. No access list at all
// grants everyone everything.
bool othersMay(const Security& security, ACCESS_MASK rights, const TrustedAccounts& trusted) {
    if (security.access == nullptr) {
        return true;
    }
    for (DWORD index = 0; index < security.access->AceCount; ++index) {
        void* entry = nullptr;
        if (!GetAce(security.access, index, &entry)) {
            continue;
        }
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE ||
            (header->AceFlags & INHERIT_ONLY_ACE) != 0) {
            continue;
        }
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        if ((allowed->Mask & rights) != 0 && !trusted.contains(&allowed->SidStart)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// What cannot be read is left alone: the start then reports it, or runs a program that the
// system itself let through.
std::optional<store::RecordFileError> ProgramTrust::distrust(const std::filesystem::path& program) {
    const TrustedAccounts trusted;
    const auto file = securityOf(program.native());
    const auto folder = securityOf(program.parent_path().native());
    if (!file || !folder) {
        return std::nullopt;
    }
    if (file->owner != nullptr && !trusted.contains(file->owner)) {
        return store::RecordFileError::untrusted(Reason::OwnedByOther, accountName(file->owner));
    }
    if (othersMay(*file, fileWrites, trusted) || othersMay(*folder, folderWrites, trusted)) {
        return store::RecordFileError::untrusted(
            Reason::OpenToOthers, file->owner != nullptr ? accountName(file->owner) : "");
    }
    return std::nullopt;
}

}  // namespace launch
