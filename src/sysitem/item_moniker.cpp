#include "sysitem/item_moniker.h"

#include "qz/pkw/osdep/integer_text.h"
#include "qz/pkw/tokenizer.h"
#include "sdk/result_codes.h"

#include <algorithm>
#include <optional>
#include <string_view>

using namespace qz::pkw;

namespace
{

constexpr std::wstring_view Separators = L",/";
constexpr std::size_t EscapeDigits = 2;

// A '%' is not escaped: the framework reads and writes monikers this way.
WideString MonikerEscape(std::wstring_view value)
{
    WideString escaped;
    for (const wchar_t unit : value)
    {
        if (Separators.find(unit) == Separators.npos)
            escaped += unit;
        else
            escaped.Append(L"%").Append(osdep::IntegerToString<unsigned>(unit, osdep::Hexadecimal));
    }
    return escaped;
}

std::optional<WideString> MonikerUnescape(std::wstring_view text)
{
    WideString value;
    for (auto percent = text.find(L'%'); percent != text.npos; percent = text.find(L'%'))
    {
        const std::wstring_view digits = text.substr(percent + 1, EscapeDigits);
        if (digits.size() != EscapeDigits || digits.find_first_not_of(L"0123456789abcdefABCDEF") != digits.npos)
            return std::nullopt;

        value += text.substr(0, percent);
        value += static_cast<wchar_t>(osdep::StringToInteger<wchar_t, unsigned>(digits, osdep::Hexadecimal));
        text.remove_prefix(percent + 1 + EscapeDigits);
    }
    return value.Append(text);
}

bool MonikerSplitList(std::wstring_view text, WideStringVector& list)
{
    if (text.empty())
        return false;
    for (Tokenizer<WideString> pieces(WideString(text), L",", EmptyTokens::Keep); pieces.HasMoreTokens();)
    {
        auto piece = MonikerUnescape(pieces.NextToken());
        if (!piece)
            return false;
        list.push_back(std::move(*piece));
    }
    return true;
}

// Takes the text before the next '/' off the front, and that '/' with it.
std::wstring_view TakePart(std::wstring_view& rest, std::size_t searchFrom = 0)
{
    const std::wstring_view part = rest.substr(0, rest.find(L'/', searchFrom));
    rest.remove_prefix(std::min(part.size() + 1, rest.size()));
    return part;
}

bool ReadMoniker(std::wstring_view rest, SystemAddress& address, WideStringVector& ids, WideStringVector* values)
{
    constexpr std::wstring_view AddressSlashes = L"//";
    const auto slashes = rest.find(AddressSlashes);
    if (slashes == rest.npos && rest.find(L'/') != rest.npos)
        return false;

    address =
        SystemAddress::Parse(WideString(TakePart(rest, slashes == rest.npos ? 0 : slashes + AddressSlashes.size())));
    if (!rest.empty() && !MonikerSplitList(TakePart(rest), ids))
        return false;
    if (rest.find(L'/') != rest.npos)
        return false;
    return !values || (MonikerSplitList(rest, *values) && values->size() == ids.size());
}

} // namespace

HRESULT MonikerBuild(const SystemAddress& address, const WideString& id, const WideString& value, WideString& moniker)
{
    return MonikerBuildLists(address, {id}, {value}, moniker);
}

HRESULT MonikerBuildLists(const SystemAddress& address, const WideStringVector& ids, const WideStringVector& values,
                          WideString& moniker)
{
    if (address.kind == AddressKind::Invalid)
        return SysResult::MalformedMoniker;

    moniker = address.ToString() + L'/';
    for (const WideString& id : ids)
    {
        if (&id != &ids.front())
            moniker += L',';
        if (id.FindFirstOf(Separators) != WideString::npos)
            return SysResult::MalformedMoniker;
        moniker += id;
    }

    moniker += L'/';
    for (const WideString& value : values)
    {
        if (&value != &values.front())
            moniker += L',';
        moniker += MonikerEscape(value);
    }
    return S_OK;
}

HRESULT MonikerParse(const WideString& moniker, SystemAddress& address, WideStringVector& ids, WideStringVector* values)
{
    ids.clear();
    if (values)
        values->clear();
    return ReadMoniker(moniker, address, ids, values) ? S_OK : SysResult::MalformedMoniker;
}
