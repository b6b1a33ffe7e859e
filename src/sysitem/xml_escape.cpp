#include "sysitem/xml_escape.h"

#include <string>

namespace
{

const wchar_t* EntityOf(wchar_t unit)
{
    switch (unit)
    {
    case L'<':
        return L"&lt;";
    case L'>':
        return L"&gt;";
    case L'"':
        return L"&quot;";
    case L'\'':
        return L"&apos;";
    case L'&':
        return L"&amp;";
    default:
        return nullptr;
    }
}

bool IsXmlCharacter(wchar_t unit)
{
    return unit == L'\t' || unit == L'\n' || unit == L'\r' || (unit >= L' ' && unit <= L'\uD7FF') ||
           (unit >= L'\uE000' && unit <= L'\uFFFD');
}

} // namespace

WideString XmlEscape(std::wstring_view text, std::vector<std::uint32_t>* replacedPositions)
{
    std::wstring escaped;
    escaped.reserve(text.size());
    for (const wchar_t unit : text)
    {
        if (const wchar_t* entity = EntityOf(unit))
        {
            escaped += entity;
        }
        else if (IsXmlCharacter(unit))
        {
            escaped += unit;
        }
        else
        {
            if (replacedPositions)
                replacedPositions->push_back(escaped.size());
            escaped += L'?';
        }
    }
    return WideString(escaped);
}
