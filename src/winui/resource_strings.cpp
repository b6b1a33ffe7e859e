#include "winui/resource_strings.h"

#include "qz/pkw/osdep/unique_handle.h"
#include "winui/module_handles.h"

#include <algorithm>
#include <array>

namespace
{
constexpr int MaxStringLength = 1024;
constexpr std::size_t MaxMessageInserts = 99;
} // namespace

WideString LoadStringResource(HMODULE module, UINT id)
{
    // Asked for no characters, LoadString points at the resource itself, which has no terminator.
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
    if (length <= 0)
        return {};
    return {text, static_cast<std::size_t>(std::min(length, MaxStringLength))};
}

WideString LoadStringResource(UINT id)
{
    return LoadStringResource(GetResourceModule(), id);
}

WideString FormatResourceString(UINT id, std::initializer_list<std::wstring_view> inserts)
{
    const WideString format = LoadStringResource(id);
    const std::wstring_view* insert = inserts.begin();

    WideString text;
    for (std::wstring_view rest = format; !rest.empty();)
    {
        const bool isInsert = rest.starts_with(L"%s");
        if (!isInsert)
            text += rest.front();
        else if (insert != inserts.end())
            text += *insert++;
        rest.remove_prefix(isInsert || rest.starts_with(L"%%") ? 2 : 1);
    }
    return text;
}

WideString LoadAndFormatMessage(HMODULE module, UINT id, std::initializer_list<const wchar_t*> inserts)
{
    const WideString format = LoadStringResource(module, id);

    // A translation may name any insert, so all of them exist.
    std::array<const wchar_t*, MaxMessageInserts> arguments;
    arguments.fill(L"");
    std::copy_n(inserts.begin(), std::min(inserts.size(), arguments.size()), arguments.begin());

    qz::pkw::osdep::UniqueLocal<wchar_t> text;
    ::FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                     format.Data(), 0, 0, reinterpret_cast<wchar_t*>(text.Put()), 0,
                     reinterpret_cast<va_list*>(&arguments));
    return text.Get();
}
