// Command buttons of the Win32 backend as drags, tooltips and screen readers meet them: drops
// posted as WM_DROPFILES, OLE drags with the cursor each answer gives, tooltips and
// descriptions asked for afresh each time.
#include <windows.h>

#include <commctrl.h>
#include <ole2.h>
#include <shlobj.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Utf16.h"
#include "tests/support/Win32DropFiles.h"
#include "tests/support/Win32Test.h"
#include "toolkit/CommandButton.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/DropItems.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/win32/Win32AccessibleDescription.h"
#include "toolkit/win32/Win32ComObject.h"

namespace toolkit {

// This stands in the namespace of DropItems so that argument-dependent lookup finds it when
// std::vector compares its elements.
bool operator==(const DropItems& left, const DropItems& right) {
    return left.localFiles == right.localFiles && left.hasOtherItems == right.hasOtherItems;
}

// GoogleTest finds this by the argument's namespace and uses it in failure messages. One file
// a.txt along with other items prints as {"a.txt" and others}.
void PrintTo(const DropItems& items, std::ostream* out) {
    *out << "{";
    for (const std::string& file : items.localFiles) {
        *out << '"' << file << "\" ";
    }
    *out << (items.hasOtherItems ? "and others}" : "}");
}

}  // namespace toolkit

namespace {

using Microsoft::WRL::ComPtr;
using support::Win32DropFiles;
using toolkit::ControlDesign;
using toolkit::ControlKind;
using toolkit::DropAnswer;
using toolkit::DropItems;
using toolkit::WindowDesign;
using toolkit::win32::Win32AccessibleDescription;
using toolkit::win32::Win32ComObject;
using namespace std::chrono_literals;
using namespace std::string_view_literals;

constexpr WindowDesign bar{"Form1", "Vornic Bar ", {780, 1350, 8685, 1260}};
constexpr auto controls = std::to_array<ControlDesign>({
    {"Check1", ControlKind::CheckBox, {120, 0, 3735, 315}, "Check box"},
    {"Command1", ControlKind::CommandButton, {120, 720, 855, 495}, "One"},
    {"Command2", ControlKind::CommandButton, {1200, 720, 855, 495}, "Two"},
});
constexpr WindowDesign elsewhere{"Form12", "Elsewhere", {1575, 4000, 3000, 1500}};

HGLOBAL text(std::wstring_view content) {
    // One character more than the text is allocated, and its zero ends the string.
    const HGLOBAL memory = GlobalAlloc(GHND, (content.size() + 1) * sizeof(wchar_t));
    std::copy(content.begin(), content.end(), static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    return memory;
}

// What a drag source offers: one format, in global memory, copied for each taker.
class OneFormatData final : public Win32ComObject<IDataObject, IID_IDataObject> {
public:
    // The object takes over the block and frees it when destroyed, so the caller must not free it
    // or use it for a second drag.
    OneFormatData(CLIPFORMAT format, HGLOBAL content) : m_format(format), m_content(content) {}

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (QueryGetData(format) != S_OK) {
            return DV_E_FORMATETC;
        }
        const SIZE_T size = GlobalSize(m_content);
        const HGLOBAL copy = GlobalAlloc(GHND, size);
        CopyMemory(GlobalLock(copy), GlobalLock(m_content), size);
        GlobalUnlock(m_content);
        GlobalUnlock(copy);
        *medium = STGMEDIUM{};
        // The medium was cleared just before, so pUnkForRelease is null and the taker frees this
        // copy with ReleaseStgMedium. The source's own block stays intact for the next taker.
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        // tymed is a set of bits, as a caller may name several media it can handle. Testing for
        // equality would refuse one that asks for global memory or a stream.
        return format->cfFormat == m_format && (format->tymed & TYMED_HGLOBAL) != 0
                   ? S_OK
                   : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        // COM asks for this to be null even though the call fails, so that the caller has no stray
        // pointer to free.
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    // Being private, the destructor keeps the object off the stack and from being deleted outside;
    // its life is left to reference counting.
    ~OneFormatData() override { GlobalFree(m_content); }

    const CLIPFORMAT m_format;
    const HGLOBAL m_content;
};

// A drag that holds still over wherever the pointer is for a few rounds of the system's
// tracking, noting the effect each round shows, and is then let go.
class HoveringSource final : public Win32ComObject<IDropSource, IID_IDropSource> {
public:
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL /*escape*/, DWORD /*keys*/) override {
        // The first three calls return S_OK and the fourth drops. Escape and the mouse buttons are
        // ignored, so the drag goes on though no button is held.
        return ++m_rounds < 4 ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override {
        m_shown.push_back(effect);
        // OLE is told to draw its usual cursor for the effect.
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }

    std::vector<DWORD> m_shown;  // the effects the cursor showed, round by round

private:
    ~HoveringSource() override = default;

    int m_rounds = 0;
};

struct DragResult {
    std::vector<DWORD> shown;
    DWORD dropped = DROPEFFECT_NONE;
};

// A real OLE drag, as Explorer makes one, over the middle of the control.
DragResult drag(HWND control, CLIPFORMAT format, HGLOBAL content, DWORD allowed) {
    RECT place{};
    GetWindowRect(control, &place);
    // The pointer must be in place before the drag starts, since OLE finds the drop target by what
    // lies under it.
    SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    ComPtr<OneFormatData> data;
    // Attach takes over the new object's first reference without adding one; plain assignment
    // would add a second and leak the object.
    data.Attach(new OneFormatData(format, content));
    ComPtr<HoveringSource> source;
    source.Attach(new HoveringSource());
    DragResult result;
    // The call blocks until the source ends the drag. Any result but a drop counts as no effect,
    // whatever was written to the output value.
    if (DoDragDrop(data.Get(), source.Get(), allowed, &result.dropped) != DRAGDROP_S_DROP) {
        result.dropped = DROPEFFECT_NONE;
    }
    result.shown = source->m_shown;
    return result;
}

// Carries the question into the enumeration callback and the answer out, as the callback gets just
// one LPARAM.
struct TooltipSearch {
    HWND owner;
    HWND found = nullptr;
};

BOOL CALLBACK matchTooltip(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<TooltipSearch*>(parameter);
    std::array<wchar_t, 32> name{};
    GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    // The owner tells this form's tooltip from those of other windows, and visibility matters
    // because a tooltip window can exist while hidden.
    if (std::wstring_view(name.data()) == TOOLTIPS_CLASSW &&
        GetWindow(window, GW_OWNER) == search.owner && IsWindowVisible(window)) {
        search.found = window;
        // FALSE ends the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

// The tooltip showing over the form now, and its text.
std::optional<std::wstring> shownTooltip(HWND form) {
    TooltipSearch search{form};
    EnumThreadWindows(GetCurrentThreadId(), matchTooltip, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        return std::nullopt;
    }
    std::array<wchar_t, 256> shown{};
    // The size counts characters including the null, so up to 255 characters of text are read.
    SendMessageW(search.found, WM_GETTEXT, shown.size(), reinterpret_cast<LPARAM>(shown.data()));
    return std::wstring(shown.data());
}

class Win32CommandButtonTest : public support::Win32Test {
protected:
    void SetUp() override {
        m_window = create(bar, controls);
        // This pointer does not own the button; it is good for as long as m_window lives.
        m_button = &m_window->commandButton("Command1");
        m_handle = control(*m_window, "Command1");
    }

    // The pointer goes over the control, as the user's mouse takes it there.
    static void pointTo(HWND control) {
        RECT place{};
        GetWindowRect(control, &place);
        SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
        // The messages that follow from the move are handled before the test goes on.
        settleFor(100ms);
    }

    // The button's drop handlers, noting what they were offered and given.
    void takeDrops(DropAnswer answer) {
        // The answer is captured by value because the handler outlives this call.
        m_button->onDragEnter = [this, answer](const DropItems& items) {
            m_offered.push_back(items);
            return answer;
        };
        m_button->onDrop = [this](const DropItems& items) { m_dropped.push_back(items); };
    }

    std::unique_ptr<toolkit::Window> m_window;
    toolkit::CommandButton* m_button = nullptr;
    HWND m_handle = nullptr;
    std::vector<DropItems> m_offered;
    std::vector<DropItems> m_dropped;
};

const std::vector<std::wstring> widePaths = {L"C:\\my tools\\Caf\u00e9 \u0416.txt", L"D:\\b.txt"};
const DropItems droppedPaths{{"C:\\my tools\\Caf\xc3\xa9 \xd0\x96.txt", "D:\\b.txt"}, false};

// A program that posts a drop asks nothing beforehand, and may post it before the pointer
// has ever been over the window.
TEST_F(Win32CommandButtonTest, FilesPostedAsWmDropFilesReachOnDropWhenTheButtonTakesThem) {
    SetCursorPos(0, 0);  // off the window
    showActive(*m_window);
    takeDrops(DropAnswer::Accept);
    PostMessageW(m_handle, WM_DROPFILES, reinterpret_cast<WPARAM>(Win32DropFiles::list(widePaths)),
                 0);
    settle();
    EXPECT_EQ(m_offered, std::vector{droppedPaths});
    EXPECT_EQ(m_dropped, std::vector{droppedPaths});

    takeDrops(DropAnswer::Refuse);
    PostMessageW(m_handle, WM_DROPFILES, reinterpret_cast<WPARAM>(Win32DropFiles::list(widePaths)),
                 0);
    settle();
    EXPECT_EQ(m_offered.size(), 2u);
    EXPECT_EQ(m_dropped.size(), 1u) << "a refused drop reached onDrop";

    // A button without handlers takes nothing.
    PostMessageW(control(*m_window, "Command2"), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(Win32DropFiles::list(widePaths)), 0);
    settle();
}

// Any program may post WM_DROPFILES with any value. Only a global memory block of this
// process that holds a whole file list is read, with the bar's own bounds, and only such a
// block is freed: a forged value, which may even be memory in use, is ignored, as is a block
// whose offsets or names run past its end. An ANSI list is read in the code page.
TEST_F(Win32CommandButtonTest, APostedDropIsTakenOnlyFromAWholeFileListOfThisProcess) {
    showActive(*m_window);
    takeDrops(DropAnswer::Accept);
    for (const std::uintptr_t forged :
         {0x00140008U, 0x00150000U, 0x00144848U, 0x1U, 0xFFFFFFF0U, 0x0U}) {
        PostMessageW(m_handle, WM_DROPFILES, forged, 0);
        settle();
        EXPECT_TRUE(m_offered.empty()) << std::hex << forged;
    }

    const struct {
        const char* what;
        std::string bytes;
    } broken[] = {
        {"shorter than the header", Win32DropFiles::header(20, TRUE).substr(0, 12)},
        {"names past the block",
         Win32DropFiles::header(4096, TRUE) + Win32DropFiles::wideBytes(L"C:\\a.txt\0\0"sv)},
        {"names inside the header",
         Win32DropFiles::header(4, FALSE) + std::string("C:\\a.txt\0\0"sv)},
        {"an unended wide list",
         Win32DropFiles::header(20, TRUE) + Win32DropFiles::wideBytes(L"C:\\a.txt\0"sv)},
        {"an unended name", Win32DropFiles::header(20, FALSE) + "C:\\a.txt"},
        {"no name", Win32DropFiles::header(20, TRUE) + Win32DropFiles::wideBytes(L"\0"sv)},
    };
    for (const auto& c : broken) {
        const HGLOBAL memory = Win32DropFiles::block(c.bytes);
        PostMessageW(m_handle, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
        settle();
        EXPECT_TRUE(m_offered.empty()) << c.what;
        EXPECT_NE(GlobalFlags(memory), UINT{GMEM_INVALID_HANDLE}) << c.what << ": freed";
        GlobalFree(memory);
    }

    const HGLOBAL ansi = Win32DropFiles::block(Win32DropFiles::header(20, FALSE) +
                                               std::string("C:\\caf\xe9.txt\0D:\\b\0\0"sv));
    PostMessageW(m_handle, WM_DROPFILES, reinterpret_cast<WPARAM>(ansi), 0);
    settle();
    EXPECT_EQ(m_dropped, (std::vector<DropItems>{{{"C:\\caf\xc3\xa9.txt", "D:\\b"}, false}}));
    EXPECT_EQ(GlobalFlags(ansi), UINT{GMEM_INVALID_HANDLE}) << "a list taken was not freed";

    // Through OLE a broken list counts as something other than files.
    m_offered.clear();
    pointTo(m_handle);
    drag(m_handle, CF_HDROP,
         Win32DropFiles::block(Win32DropFiles::header(4096, TRUE) +
                               Win32DropFiles::wideBytes(L"C:\\a\0\0"sv)),
         DROPEFFECT_COPY);
    EXPECT_EQ(m_offered, (std::vector<DropItems>{{{}, true}}));
}

// Each answer shows on the cursor before the drop, and only what the button took is dropped:
// as a copy or a link, never a move, after which the source would delete the files.
TEST_F(Win32CommandButtonTest, AnOleDragShowsTheButtonsAnswerBeforeTheDrop) {
    showActive(*m_window);
    pointTo(m_handle);
    const DWORD any = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    const struct {
        const char* what;
        std::optional<DropAnswer> answer;  // none: no handlers
        CLIPFORMAT format;
        DWORD allowed;
        DWORD effect;
        DropItems offered;
    } cases[] = {
        {"files taken", DropAnswer::Accept, CF_HDROP, any, DROPEFFECT_COPY, droppedPaths},
        {"linked only", DropAnswer::Accept, CF_HDROP, DROPEFFECT_LINK, DROPEFFECT_LINK,
         droppedPaths},
        {"moved only", DropAnswer::Accept, CF_HDROP, DROPEFFECT_MOVE, DROPEFFECT_NONE,
         droppedPaths},
        {"files refused", DropAnswer::Refuse, CF_HDROP, any, DROPEFFECT_NONE, droppedPaths},
        {"text", DropAnswer::Refuse, CF_UNICODETEXT, any, DROPEFFECT_NONE, {{}, true}},
        {"no handlers", std::nullopt, CF_HDROP, any, DROPEFFECT_NONE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_offered.clear();
        m_dropped.clear();
        m_button->onDragEnter = nullptr;
        m_button->onDrop = nullptr;
        if (c.answer) {
            takeDrops(*c.answer);
        }
        const HGLOBAL content =
            c.format == CF_HDROP ? Win32DropFiles::list(widePaths) : text(L"a note");
        const DragResult result = drag(m_handle, c.format, content, c.allowed);
        EXPECT_FALSE(result.shown.empty());
        for (const DWORD shown : result.shown) {
            EXPECT_EQ(shown, c.effect);
        }
        EXPECT_EQ(result.dropped, c.effect);
        if (c.answer) {
            EXPECT_EQ(m_offered, std::vector{c.offered});
        }
        const bool taken = c.effect != DROPEFFECT_NONE;
        EXPECT_EQ(m_dropped, taken ? std::vector{c.offered} : std::vector<DropItems>{});
    }
}

// Drags are taken once the pointer has been over the window or the user has left it for
// another, from which a drag could come; the pointer of the drag itself is no sign of either.
TEST_F(Win32CommandButtonTest, DragsAreTakenOnceTheUserHasLeftTheWindow) {
    const auto other = create(elsewhere, controls);
    RECT place{};
    GetWindowRect(handleOf(*other), &place);
    SetCursorPos(place.right + 10, place.bottom + 10);
    showActive(*m_window);
    showActive(*other);
    showActive(*m_window);
    takeDrops(DropAnswer::Accept);
    const DragResult result =
        drag(m_handle, CF_HDROP, Win32DropFiles::list(widePaths), DROPEFFECT_COPY);
    EXPECT_EQ(result.dropped, DWORD{DROPEFFECT_COPY});
    EXPECT_EQ(m_dropped, std::vector{droppedPaths});
}

TEST_F(Win32CommandButtonTest, TheTooltipAsksForItsTextEachTimeItShows) {
    int asked = 0;
    std::string description = "C:\\Tools\\Run & go.exe\nKey 1";
    m_button->describe = [&] {
        ++asked;
        return description;
    };
    showActive(*m_window);
    const HWND form = handleOf(*m_window);
    const HWND away = control(*m_window, "Check1");
    const auto hoverAndWait = [&](std::chrono::milliseconds patience) {
        pointTo(away);
        settleFor(300ms);
        pointTo(m_handle);
        std::optional<std::wstring> shown;
        for (auto waited = 0ms; waited < patience && !shown; waited += 50ms) {
            settleFor(50ms);
            shown = shownTooltip(form);
        }
        return shown;
    };

    EXPECT_EQ(hoverAndWait(5s), L"C:\\Tools\\Run & go.exe\nKey 1");
    const int first = asked;
    EXPECT_GT(first, 0);
    description = "D:\\Other.exe (not found)\nKey 1";
    EXPECT_EQ(hoverAndWait(5s), L"D:\\Other.exe (not found)\nKey 1");
    EXPECT_GT(asked, first);
    description.clear();
    EXPECT_EQ(hoverAndWait(1500ms), std::nullopt) << "an empty description showed a tooltip";

    // A name too long for the button shows shortened; its tooltip gives it whole.
    const std::string name = "Radio " + std::string(60, 'W');
    m_button->setCaption(name);
    settleFor(100ms);
    description = "C:\\Tools\\run.exe\nKey 1";
    EXPECT_EQ(hoverAndWait(5s), platform::Utf16::fromUtf8(name) + L"\nC:\\Tools\\run.exe\nKey 1");
}

TEST_F(Win32CommandButtonTest, ScreenReadersGetTheDescriptionAsItIsWhenTheyAsk) {
    std::string description = "C:\\Tools\\run.exe\nKey 1";
    m_button->describe = [&description] { return description; };
    const ComPtr<Win32AccessibleDescription> served = Win32AccessibleDescription::create(*m_button);
    const auto ask = [&served](const MSAAPROPID& property) -> std::optional<std::wstring> {
        VARIANT value{};
        // It starts as TRUE so that the server itself has to say when it has no value.
        BOOL has = TRUE;
        EXPECT_HRESULT_SUCCEEDED(served->GetPropValue(nullptr, 0, property, &value, &has));
        if (!has) {
            EXPECT_EQ(value.vt, VT_EMPTY);
            return std::nullopt;
        }
        EXPECT_EQ(value.vt, VT_BSTR);
        // The text is copied by the BSTR's own length before VariantClear frees it.
        std::wstring text(value.bstrVal, SysStringLen(value.bstrVal));
        VariantClear(&value);
        return text;
    };
    // Description and help must both give the current text, and an empty one counts as having no
    // value.
    for (const MSAAPROPID& property : {PROPID_ACC_DESCRIPTION, PROPID_ACC_HELP}) {
        description = "C:\\Tools\\run.exe\nKey 1";
        EXPECT_EQ(ask(property), L"C:\\Tools\\run.exe\nKey 1");
        description = "Empty\nKey 1";
        EXPECT_EQ(ask(property), L"Empty\nKey 1");
        description.clear();
        EXPECT_EQ(ask(property), std::nullopt);
    }
    description = "C:\\Tools\\run.exe";
    EXPECT_EQ(ask(PROPID_ACC_NAME), std::nullopt) << "the name is the caption's";
    served->withdraw(m_handle);
    // The description is still filled in at this point, so the missing value comes from the
    // withdrawal and not from an empty text.
    EXPECT_EQ(ask(PROPID_ACC_DESCRIPTION), std::nullopt);

    // Asked for by a screen reader, the button's accessible object comes as before.
    IAccessible* accessible = nullptr;
    ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(m_handle, static_cast<DWORD>(OBJID_CLIENT),
                                                        IID_IAccessible,
                                                        reinterpret_cast<void**>(&accessible)));
    // The call above handed over a reference, which is given back here.
    accessible->Release();
}

}  // namespace
