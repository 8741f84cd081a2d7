#pragma once

#include <windows.h>

#include <ole2.h>
#include <shellapi.h>
#include <wrl/client.h>

#include <optional>

#include "toolkit/DropItems.h"
#include "toolkit/win32/Win32ComObject.h"

namespace toolkit {
class CommandButton;
}

namespace toolkit::win32 {

// Where OLE drags meet a command button: each one is offered to its onDragEnter, whose
// answer the drop cursor shows, and one it accepted goes to its onDrop. Files come as the
// shell's file list (CF_HDROP); whatever else a drag brings counts as other items.
class Win32DropTarget final : public Win32ComObject<IDropTarget, IID_IDropTarget> {
public:
    static Microsoft::WRL::ComPtr<Win32DropTarget> create(CommandButton& button);

    // The files of a drop's file list, or nothing where the handle is not a global memory
    // block of this process that holds a whole list of at least one name. Any value may come
    // with a posted WM_DROPFILES.
    static std::optional<DropItems> itemsOf(HGLOBAL files);
    // Whether the button takes the items: only with both handlers, and only if it says so.
    static bool accepts(CommandButton& button, const DropItems& items);

    // The button goes away; drags that still arrive are refused.
    void detach();

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point,
                                   DWORD* effect) override;

private:
    explicit Win32DropTarget(CommandButton& button);

    DWORD effectFor(DWORD allowed) const;

    CommandButton* m_button;
    DropItems m_items;  // of the drag on its way
    bool m_accepted = false;
};

}  // namespace toolkit::win32
