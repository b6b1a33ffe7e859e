#include "standins/launched/launched.h"

#include <windows.h>

#include <string>

namespace
{

LRESULT CALLBACK QuitWhenDestroyed(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (message == WM_DESTROY)
        ::PostQuitMessage(0);
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int wmain(int argumentCount, wchar_t** arguments)
{
    std::wstring title;
    for (int i = 1; i < argumentCount; ++i)
        title.append(L"[").append(arguments[i]).append(L"]");

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = QuitWhenDestroyed;
    windowClass.lpszClassName = standin::LaunchedWindowClass;
    if (!::RegisterClassW(&windowClass) ||
        !::CreateWindowW(windowClass.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr))
        return EXIT_FAILURE;

    for (MSG message; ::GetMessageW(&message, nullptr, 0, 0) > 0;)
        ::DispatchMessageW(&message);
    return EXIT_SUCCESS;
}
