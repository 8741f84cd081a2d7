// A drag source for the real-window tests, as Explorer is one: a window which, pressed with
// the left mouse button, drags the files named on its command line through OLE, in the
// shell's own data object, for as long as the button is held. In the log file it notes each
// effect that the cursor shows over the target, when it changes, and how the drag ended:
//
//   drag-source.exe LOG FILE...
//
//   ready          the window is up
//   shown=N        the cursor now shows effect N (0: refused, 1: copy, 2: move, 4: link)
//   dropped=N      let go over a target that took the files with effect N
//   cancelled      let go where nothing took them
#include <windows.h>

#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>
#include <wrl/client.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/win32/Win32ComObject.h"

namespace {

using Microsoft::WRL::ComPtr;
using toolkit::win32::Win32ComObject;

constexpr const wchar_t* title = L"Drag source";

class Log {
public:
    explicit Log(const wchar_t* path) : m_path(path) {}
    void note(const std::string& line) const {
        std::ofstream(m_path, std::ios::app | std::ios::binary) << line << '\n';
    }

private:
    std::filesystem::path m_path;
};

// Held as long as the user holds the button, as every drag source does.
class ButtonHeld final : public Win32ComObject<IDropSource, IID_IDropSource> {
public:
    explicit ButtonHeld(const Log& log) : m_log(log) {}

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
        if (escape) {
            return DRAGDROP_S_CANCEL;
        }
        return (keys & MK_LBUTTON) != 0 ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override {
        if (effect != m_shown) {
            m_shown = effect;
            m_log.note("shown=" + std::to_string(effect));
        }
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }

private:
    ~ButtonHeld() override = default;

    const Log& m_log;
    std::optional<DWORD> m_shown;
};

struct ItemListRelease {
    void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};
using ItemList = std::unique_ptr<ITEMIDLIST, ItemListRelease>;

// The files, all in one folder, as the shell lists them: that folder and each one's last item.
struct Source {
    Log log;
    ItemList folder;
    std::vector<ItemList> files;
};

void drag(const Source& source) {
    std::vector<LPCITEMIDLIST> lists;
    for (const ItemList& file : source.files) {
        lists.push_back(ILFindLastID(file.get()));
    }
    ComPtr<IDataObject> data;
    if (FAILED(CIDLData_CreateFromIDArray(source.folder.get(), static_cast<UINT>(lists.size()),
                                          lists.data(), data.GetAddressOf()))) {
        source.log.note("no data object");
        return;
    }
    ComPtr<ButtonHeld> held;
    held.Attach(new ButtonHeld(source.log));
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = DoDragDrop(data.Get(), held.Get(),
                                      DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, &effect);
    source.log.note(result == DRAGDROP_S_DROP ? "dropped=" + std::to_string(effect)
                                              : std::string("cancelled"));
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* source = reinterpret_cast<const Source*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_LBUTTONDOWN:
            if (source != nullptr) {
                drag(*source);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count < 3 || FAILED(OleInitialize(nullptr))) {
        return 2;
    }
    Source source{Log(arguments[1]), {}, {}};
    for (int i = 2; i < count; ++i) {
        ITEMIDLIST* list = nullptr;
        if (FAILED(SHParseDisplayName(arguments[i], nullptr, &list, 0, nullptr))) {
            return 2;
        }
        source.files.emplace_back(list);
        ItemList folder(ILClone(list));
        ILRemoveLastID(folder.get());
        if (!source.folder) {
            source.folder = std::move(folder);
        } else if (!ILIsEqual(folder.get(), source.folder.get())) {
            return 2;  // the shell drags the files of one folder at a time
        }
    }
    LocalFree(arguments);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_HIGHLIGHT);
    windowClass.lpszClassName = title;
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(0, title, title, WS_OVERLAPPEDWINDOW, 100, 400, 240, 120,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        return 2;
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&source));
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    source.log.note("ready");
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    OleUninitialize();
    return 0;
}
