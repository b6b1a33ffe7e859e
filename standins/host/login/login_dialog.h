#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace standin
{

// Answers whether the system took them. It must keep no copy of the password.
using LoginAttempt = std::function<bool(const std::wstring& user, const std::wstring& password)>;

// The dialog stays open until an attempt succeeds. False when the user cancels.
bool AskForLogin(HWND owner, const std::wstring& system, const LoginAttempt& attempt);

} // namespace standin
