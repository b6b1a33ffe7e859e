#include "tests/system/user_input.h"

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "standins/host/core/text.h"

#include <commctrl.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace zx::test
{
namespace
{

using Text = std::array<wchar_t, MAX_PATH>;

// A value in the process of a window, since the messages of the common controls carry no data across processes.
template <class T>
class Lent : qz::pkw::Noncopyable
{
public:
    explicit Lent(HWND window, const T& value = {})
    {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        m_process.Reset(::OpenProcess(PROCESS_ALL_ACCESS, FALSE, process));
        m_address = ::VirtualAllocEx(m_process.Get(), nullptr, sizeof(T), MEM_COMMIT, PAGE_READWRITE);
        ::WriteProcessMemory(m_process.Get(), m_address, &value, sizeof(T), nullptr);
    }
    ~Lent() { ::VirtualFreeEx(m_process.Get(), m_address, 0, MEM_RELEASE); }

    LPARAM Address() const { return reinterpret_cast<LPARAM>(m_address); }

    T Read() const
    {
        T value{};
        ::ReadProcessMemory(m_process.Get(), m_address, &value, sizeof(T), nullptr);
        return value;
    }

private:
    qz::pkw::osdep::UniqueHandle m_process;
    void* m_address;
};

POINT CenterOnScreen(HWND window, const RECT& area)
{
    POINT center{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    ::ClientToScreen(window, &center);
    return center;
}

bool Is(HWND window, const wchar_t* className, const wchar_t* text)
{
    Text ownClass{};
    Text ownText{};
    ::GetClassNameW(window, ownClass.data(), ownClass.size());
    if (::lstrcmpiW(ownClass.data(), className) != 0)
        return false;
    ::SendMessageW(window, WM_GETTEXT, ownText.size(), reinterpret_cast<LPARAM>(ownText.data()));
    return !text || std::wstring_view(text) == ownText.data();
}

} // namespace

// Both events carry the position. Without it they happen wherever the pointer is when they are taken from the queue,
// and a late report of an earlier position can move the release off the button, which then is not clicked.
void Click(POINT onScreen, MouseButton button)
{
    // Absolute positions span the screen in this many steps; these are the ones that the system maps back to the pixel.
    constexpr LONGLONG NormalizedSteps = 65536;
    const auto normalized = [](LONG pixel, int metric) {
        const LONG size = ::GetSystemMetrics(metric);
        return static_cast<LONG>((pixel * NormalizedSteps + size - 1) / size);
    };
    const bool left = button == MouseButton::Left;
    const MOUSEINPUT at{.dx = normalized(onScreen.x, SM_CXSCREEN),
                        .dy = normalized(onScreen.y, SM_CYSCREEN),
                        .dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE};
    std::array<INPUT, 2> events{INPUT{.type = INPUT_MOUSE, .mi = at}, INPUT{.type = INPUT_MOUSE, .mi = at}};
    events[0].mi.dwFlags |= left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
    events[1].mi.dwFlags |= left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
    ::SendInput(events.size(), events.data(), sizeof(INPUT));
}

void Press(std::initializer_list<BYTE> keys)
{
    for (const BYTE key : keys)
    {
        ::keybd_event(key, 0, 0, 0);
        ::keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
    }
}

// Through the display server's test extension, which types as its keyboard does, into the window that has its focus.
void PressAtKeyboard(HWND window, std::string_view keys)
{
    // Wine keeps the display server's window of each top-level window here.
    const auto shown = reinterpret_cast<std::uintptr_t>(::GetPropW(window, L"__wine_x11_whole_window"));
    if (!shown)
        throw std::runtime_error("the window is not shown by the display server");

    std::wstring commandLine =
        L"env xdotool windowfocus --sync " + std::to_wstring(shown) + L" key " + standin::FromUtf8(keys);
    // What it has to say belongs in the test's log.
    const HANDLE log = ::GetStdHandle(STD_ERROR_HANDLE);
    STARTUPINFOW startup{.cb = sizeof(startup), .dwFlags = STARTF_USESTDHANDLES, .hStdOutput = log, .hStdError = log};
    // Wine starts a program of the host system as the host system does, and hands out no handle of the process.
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(LR"(\\?\unix\usr\bin\env)", commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &started))
    {
        throw std::runtime_error("cannot start xdotool");
    }
    const qz::pkw::osdep::UniqueHandle process(started.hProcess);
    const qz::pkw::osdep::UniqueHandle thread(started.hThread);
}

HWND FindControl(HWND parent, const wchar_t* className, const wchar_t* text)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        if (!::IsWindowVisible(child))
            continue;
        if (HWND found = Is(child, className, text) ? child : FindControl(child, className, text))
            return found;
    }
    return nullptr;
}

POINT CenterOf(HWND window)
{
    RECT area{};
    ::GetClientRect(window, &area);
    return CenterOnScreen(window, area);
}

POINT CenterOfButton(HWND toolbar, int index)
{
    const Lent<RECT> area(toolbar);
    ::SendMessageW(toolbar, TB_GETITEMRECT, index, area.Address());
    return CenterOnScreen(toolbar, area.Read());
}

std::optional<POINT> CenterOfRow(HWND tree, std::wstring_view partOfName)
{
    const Lent<Text> name(tree);
    for (HTREEITEM row = TreeView_GetRoot(tree); row; row = TreeView_GetNextVisible(tree, row))
    {
        const Lent<TVITEMW> item(tree, {.mask = TVIF_TEXT,
                                        .hItem = row,
                                        .pszText = reinterpret_cast<wchar_t*>(name.Address()),
                                        .cchTextMax = MAX_PATH});
        ::SendMessageW(tree, TVM_GETITEMW, 0, item.Address());
        if (std::wstring(name.Read().data()).find(partOfName) == std::wstring::npos)
            continue;

        // The message takes the row from the start of the rectangle.
        const Lent<RECT> label(tree, {.left = reinterpret_cast<LONG>(row)});
        ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, label.Address());
        return CenterOnScreen(tree, label.Read());
    }
    return std::nullopt;
}

bool IsButtonEnabled(HWND toolbar, int index)
{
    const Lent<TBBUTTON> button(toolbar);
    ::SendMessageW(toolbar, TB_GETBUTTON, index, button.Address());
    return (button.Read().fsState & TBSTATE_ENABLED) != 0;
}

} // namespace zx::test
