#include "qz/pkw/guid.h"

#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/make_guid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace qz::pkw
{
namespace
{

using GuidBytes = std::array<std::uint8_t, sizeof(GUID)>;

constexpr std::wstring_view Pattern = L"{########-####-####-####-############}";
constexpr wchar_t DigitPlace = L'#';
constexpr std::wstring_view UpperDigits = L"0123456789ABCDEF";
constexpr std::wstring_view LowerDigits = L"0123456789abcdef";
constexpr unsigned DigitBits = 4;
constexpr unsigned DigitMask = 0xF;

// The first three fields are stored with their least significant byte first, and written the other way round.
constexpr GuidBytes TextOrder{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

std::optional<GUID> Parse(std::wstring_view text) noexcept
{
    if (text.size() != Pattern.size())
        return std::nullopt;

    GuidBytes bytes{};
    std::size_t digits = 0;
    for (std::size_t i = 0; i < Pattern.size(); ++i)
    {
        if (Pattern[i] != DigitPlace)
        {
            if (text[i] != Pattern[i])
                return std::nullopt;
            continue;
        }

        const std::size_t digit = std::min(UpperDigits.find(text[i]), LowerDigits.find(text[i]));
        if (digit == std::wstring_view::npos)
            return std::nullopt;
        std::uint8_t& byte = bytes[TextOrder[digits++ / 2]];
        byte = static_cast<std::uint8_t>(byte << DigitBits | digit);
    }
    return std::bit_cast<GUID>(bytes);
}

GUID ParseOrThrow(std::wstring_view text)
{
    const std::optional<GUID> guid = Parse(text);
    if (!guid)
        Throw(exception::BadGuidString());
    return *guid;
}

} // namespace

Guid::Guid(const WideString& text) : GUID(ParseOrThrow(text)) {}

Guid Guid::Create()
{
    return osdep::MakeGUID();
}

void Guid::ToString(WideString& text) const
{
    text = AsString();
}

WideString Guid::AsString() const
{
    return GuidToString(*this);
}

WideString GuidToString(const GUID& guid)
{
    const auto bytes = std::bit_cast<GuidBytes>(guid);
    WideString text(Pattern);
    std::size_t place = 0;
    for (const std::uint8_t index : TextOrder)
    {
        place = Pattern.find(DigitPlace, place);
        text.At(place++) = UpperDigits[bytes[index] >> DigitBits];
        text.At(place++) = UpperDigits[bytes[index] & DigitMask];
    }
    return text;
}

} // namespace qz::pkw

int GuidFromString(const wchar_t* text, GUID& guid) noexcept
{
    const std::optional<GUID> parsed = qz::pkw::Parse(text ? text : L"");
    guid = parsed.value_or(GUID{});
    return parsed ? 0 : 1;
}
