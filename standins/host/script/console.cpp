#include "standins/host/script/console.h"

#include "standins/host/core/text.h"

namespace standin
{
namespace
{

void Write(DWORD stream, const std::string& bytes)
{
    HANDLE handle = ::GetStdHandle(stream);
    DWORD written = 0;
    if (DWORD mode = 0; ::GetConsoleMode(handle, &mode))
    {
        const std::wstring text = FromUtf8(bytes);
        ::WriteConsoleW(handle, text.data(), text.size(), &written, nullptr);
    }
    else
    {
        ::WriteFile(handle, bytes.data(), bytes.size(), &written, nullptr);
    }
}

} // namespace

void Print(std::wstring_view text)
{
    Write(STD_OUTPUT_HANDLE, ToUtf8(text));
}

void PrintError(std::string_view utf8)
{
    Write(STD_ERROR_HANDLE, "error: " + std::string(utf8) + '\n');
}

void PrintWarning(std::string_view utf8)
{
    Write(STD_ERROR_HANDLE, "warning: " + std::string(utf8) + '\n');
}

} // namespace standin
