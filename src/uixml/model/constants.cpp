#include "uixml/model/constants.h"

#include "uixml/model/keyword.h"

#include <windows.h>

namespace qz::wdr::uixml
{

namespace
{

std::string FoldCase(std::string_view name)
{
    if (IsAscii(name))
    {
        std::string folded(name);
        std::ranges::transform(folded, folded.begin(), ToLowerAscii);
        return folded;
    }
    WideString wide = pkw::Utf8ToWideString(name);
    ::CharLowerBuffW(&wide.At(0), wide.Length());
    return std::string(Utf8String(wide).View());
}

} // namespace

void Constants::Set(std::string_view name, Utf8String text)
{
    m_texts.insert_or_assign(FoldCase(name), std::move(text));
}

const Utf8String* Constants::Find(std::string_view name) const
{
    const auto found = m_texts.find(FoldCase(name));
    return found == m_texts.end() ? nullptr : &found->second;
}

bool ResolveConstant(Utf8String& text, const Constants& constants)
{
    const std::string_view reference = text;
    if (!reference.starts_with('{') || !reference.ends_with('}'))
        return false;

    const Utf8String* constant = constants.Find(reference.substr(1, reference.size() - 2));
    if (constant)
        text = *constant;
    return constant != nullptr;
}

} // namespace qz::wdr::uixml
