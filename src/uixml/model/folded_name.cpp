#include "uixml/model/folded_name.h"

#include "uixml/model/keyword.h"

#include <windows.h>

namespace qz::wdr::uixml
{

namespace
{

std::string FoldAscii(std::string_view name)
{
    std::string folded(name);
    std::ranges::transform(folded, folded.begin(), ToLowerAscii);
    return folded;
}

std::string FoldWide(WideString name)
{
    ::CharLowerBuffW(&name.At(0), name.Length());
    return std::string(Utf8String(name).View());
}

} // namespace

std::string FoldName(std::string_view utf8)
{
    return IsAscii(utf8) ? FoldAscii(utf8) : FoldWide(pkw::Utf8ToWideString(utf8));
}

std::string FoldIdentifier(const NarrowString& identifier)
{
    return IsAscii(identifier) ? FoldAscii(identifier) : FoldWide(WideString(identifier));
}

} // namespace qz::wdr::uixml
