#include "toolkit/win32/Win32DropTarget.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/Ole32.h"
#include "platform/Utf16.h"
#include "toolkit/CommandButton.h"
#include "toolkit/DropFileList.h"
#include "toolkit/DropRule.h"

namespace toolkit::win32 {

namespace {

struct MediumRelease {
    void operator()(STGMEDIUM* medium) const { platform::Ole32::releaseStgMedium(medium); }
};

DropItems itemsOf(IDataObject* data) {
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data == nullptr || FAILED(data->GetData(&format, &medium))) {
        return {.localFiles = {}, .hasOtherItems = true};
    }
    const std::unique_ptr<STGMEDIUM, MediumRelease> owned(&medium);
    const std::optional<DropItems> files =
        medium.tymed == TYMED_HGLOBAL ? Win32DropTarget::itemsOf(medium.hGlobal) : std::nullopt;
    return files.value_or(DropItems{.localFiles = {}, .hasOtherItems = true});
}

}  // namespace

Win32DropTarget::Win32DropTarget(CommandButton& button) : m_button(&button) {}

Microsoft::WRL::ComPtr<Win32DropTarget> Win32DropTarget::create(CommandButton& button) {
    Microsoft::WRL::ComPtr<Win32DropTarget> target;
    target.Attach(new Win32DropTarget(button));
    return target;
}

// The list is read by the bar's own bounded reader, which the shell's DragQueryFileW is not:
// that one trusts the offsets in the block.
std::optional<DropItems> Win32DropTarget::itemsOf(HGLOBAL files) {
    const SIZE_T size = files == nullptr ? 0 : GlobalSize(files);
    if (size < DropFileList::headerSize) {
        return std::nullopt;
    }
    const void* locked = GlobalLock(files);
    if (locked == nullptr) {
        return std::nullopt;
    }
    const std::optional<DropFileList> list =
        DropFileList::read({static_cast<const std::byte*>(locked), size});
    GlobalUnlock(files);
    if (!list) {
        return std::nullopt;
    }
    DropItems items;
    for (const std::u16string& name : list->wideNames()) {
        items.localFiles.push_back(platform::Utf16::toUtf8(std::wstring(name.begin(), name.end())));
    }
    for (const std::string& name : list->ansiNames()) {
        items.localFiles.push_back(
            platform::Utf16::toUtf8(platform::Utf16::fromAnsiCodePage(name)));
    }
    return items;
}

bool Win32DropTarget::accepts(CommandButton& button, const DropItems& items) {
    return DropRule::answer(button, items) == DropAnswer::Accept;
}

void Win32DropTarget::detach() {
    m_button = nullptr;
    m_accepted = false;
}

// The system's form of the action that the drop rule picks.
DWORD Win32DropTarget::effectFor(DWORD allowed) const {
    if (!m_accepted) {
        return DROPEFFECT_NONE;
    }
    switch (DropRule::action((allowed & DROPEFFECT_COPY) != 0, (allowed & DROPEFFECT_LINK) != 0)) {
        case DropAction::Copy:
            return DROPEFFECT_COPY;
        case DropAction::Link:
            return DROPEFFECT_LINK;
        case DropAction::None:
            break;
    }
    return DROPEFFECT_NONE;
}

HRESULT Win32DropTarget::DragEnter(IDataObject* data, DWORD /*keys*/, POINTL /*point*/,
                                   DWORD* effect) {
    if (effect == nullptr) {
        return E_INVALIDARG;
    }
    m_items = toolkit::win32::itemsOf(data);
    m_accepted = m_button != nullptr && accepts(*m_button, m_items);
    *effect = effectFor(*effect);
    return S_OK;
}

HRESULT Win32DropTarget::DragOver(DWORD /*keys*/, POINTL /*point*/, DWORD* effect) {
    if (effect == nullptr) {
        return E_INVALIDARG;
    }
    *effect = effectFor(*effect);
    return S_OK;
}

HRESULT Win32DropTarget::DragLeave() {
    m_items = {};
    m_accepted = false;
    return S_OK;
}

// The handler runs before the answer goes back to the source, which waits for it; what it
// does (start a program, show a dialog) takes moments, and none of it waits for the user.
HRESULT Win32DropTarget::Drop(IDataObject* /*data*/, DWORD /*keys*/, POINTL /*point*/,
                              DWORD* effect) {
    if (effect == nullptr) {
        return E_INVALIDARG;
    }
    *effect = effectFor(*effect);
    const DropItems items = std::exchange(m_items, {});
    m_accepted = false;
    if (*effect != DROPEFFECT_NONE && m_button != nullptr && m_button->onDrop) {
        m_button->onDrop(items);
    }
    return S_OK;
}

}  // namespace toolkit::win32
