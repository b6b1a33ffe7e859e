#pragma once

#include "qz/pkw/string.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace qz::wdr::uixml
{

// The named texts of one definitions document. Names are UTF-8 and ignore case.
class Constants
{
public:
    // Replaces an earlier text of that name.
    void Set(std::string_view name, Utf8String text);

    const Utf8String* Find(std::string_view name) const;

private:
    std::unordered_map<std::string, Utf8String> m_texts;
};

// Replaces a text that is wholly "{name}" by that constant. Answers whether it did.
bool ResolveConstant(Utf8String& text, const Constants& constants);

// Resolves the constants of every object in a list of pointers.
void ResolveEach(const auto& objects, const Constants& constants)
{
    for (const auto& object : objects)
        object->ResolveConstants(constants);
}

} // namespace qz::wdr::uixml
