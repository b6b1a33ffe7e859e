#include "uixml/model/constants.h"

#include "uixml/model/folded_name.h"

namespace qz::wdr::uixml
{

void Constants::Set(std::string_view name, Utf8String text)
{
    m_texts.insert_or_assign(FoldName(name), std::move(text));
}

const Utf8String* Constants::Find(std::string_view name) const
{
    const auto found = m_texts.find(FoldName(name));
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
