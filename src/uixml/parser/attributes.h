#pragma once

#include "qz/pkw/string.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qz::wdr::uixml
{

// Expat puts it between a namespace and a local name.
inline constexpr char NamespaceSeparator = '|';

// UTF-8 to the ANSI code page. Throws InvalidSequence.
NarrowString ReadAttributeIdentifier(std::string_view utf8);

// The attributes of one start tag, valid until its handler returns. Names are asked for in lower case and ignore case;
// of two that differ only in case the later counts, and those in a namespace do not exist.
//
// An absent attribute reads as an empty one. A number that is out of range, or a real that is none, throws
// UnableToConvert.
class Attributes
{
public:
    // Takes Expat's list: name, value, name, value, null.
    void Assign(const char** pairs);

    bool IsEmpty() const noexcept { return m_pairs.empty(); }
    bool HasOtherThan(std::string_view name) const noexcept;

    std::optional<std::string_view> Find(std::string_view name) const noexcept;
    std::string_view Text(std::string_view name) const noexcept { return Find(name).value_or(""); }
    bool Is(std::string_view name, std::string_view keyword) const noexcept;

    NarrowString Identifier(std::string_view name) const { return ReadAttributeIdentifier(Text(name)); }
    Utf8String Display(std::string_view name) const { return Utf8String(Text(name)); }
    std::uint32_t Unsigned(std::string_view name, std::uint32_t whenEmpty = 0) const;
    std::int32_t Signed(std::string_view name, std::int32_t whenEmpty) const;
    double Real(std::string_view name, std::optional<double> whenEmpty = std::nullopt) const;

private:
    struct Pair
    {
        std::string_view name;
        std::string_view value;
    };

    std::vector<Pair> m_pairs;
};

} // namespace qz::wdr::uixml
