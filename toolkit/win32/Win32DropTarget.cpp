#include "toolkit/win32/Win32DropTarget.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/Utf16.h"
#include "toolkit/CommandButton.h"
#include "toolkit/DropRule.h"

namespace toolkit::win32 {

namespace {

struct MediumRelease {
    void operator()(STGMEDIUM* medium) const { ReleaseStgMedium(medium); }
};

DropItems itemsOf(IDataObject* data) {
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data == nullptr || FAILED(data->GetData(&format, &medium))) {
        return {.localFiles = {}, .hasOtherItems = true};
    }
    const std::unique_ptr<STGMEDIUM, MediumRelease> owned(&medium);
    return Win32DropTarget::itemsOf(static_cast<HDROP>(medium.hGlobal));
}

}  // namespace

Win32DropTarget::Win32DropTarget(CommandButton& button) : m_button(&button) {}

Microsoft::WRL::ComPtr<Win32DropTarget> Win32DropTarget::create(CommandButton& button) {
    Microsoft::WRL::ComPtr<Win32DropTarget> target;
    target.Attach(new Win32DropTarget(button));
    return target;
}

DropItems Win32DropTarget::itemsOf(HDROP files) {
    DropItems items;
    const UINT count = DragQueryFileW(files, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(DragQueryFileW(files, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(files, i, path.data(), static_cast<UINT>(path.size())));
        items.localFiles.push_back(platform::Utf16::toUtf8(path));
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
