#pragma once

// launched.exe stands for an application that a device's command starts. Until it is closed it shows a window whose
// title is its arguments, each in brackets.
namespace standin
{

inline constexpr wchar_t LaunchedFileName[] = L"launched.exe";
inline constexpr wchar_t LaunchedWindowClass[] = L"LaunchedApplication";

} // namespace standin
