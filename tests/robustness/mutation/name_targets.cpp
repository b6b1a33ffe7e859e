/*
 * Tests the parsers of system addresses and monikers by reading an input, writing the result and
 * reading it again. Each check widens the bytes, parses them and demands that the second reading
 * equals the first. A broken demand throws, while a plain refusal by the parser makes the check
 * answer false. Both targets share one list of words and the Text syntax, so their inputs are cut
 * at slashes and line ends.
 */
#include "sdk/result_codes.h"
#include "sysitem/item_moniker.h"
#include "tests/robustness/mutation/target.h"

#include <algorithm>

namespace mutation
{

namespace
{

using qz::pkw::WideStringVector;

// Separators, escapes both whole and broken, and starts of names. The literals last as long as the
// program, so the views in the copies held by the targets stay valid.
const std::vector<std::string_view> NameWords = {
    "/",   "//", ":",     ",",         "%",          "%2C",     "%2f",       "%25",
    "%00", "%G", "[::1]", "localhost", "qzsysfile:", "http://", "system://",
};

// The upper half of the bytes is spread over all code units, so that halves of surrogate pairs occur too.
WideString Widen(std::string_view bytes)
{
    std::wstring text(bytes.size(), L'\0');
    // One byte gives one code unit, and UTF-8 is not decoded. Up to 0x7F the value is kept, above
    // that the byte fills both halves: 0xD8 becomes 0xD8D8, a high surrogate, and 0xDC becomes
    // 0xDCDC, a low one.
    std::ranges::transform(bytes, text.begin(),
                           [](unsigned char byte) { return byte <= SCHAR_MAX ? byte : MAKEWORD(byte, byte); });
    return WideString(text);
}

bool IsSame(const SystemAddress& left, const SystemAddress& right)
{
    return left.kind == right.kind && left.scheme == right.scheme && left.host.View() == right.host.View() &&
           left.port == right.port;
}

bool IsSame(const WideStringVector& left, const WideStringVector& right)
{
    return std::ranges::equal(left, right, {}, &WideString::View, &WideString::View);
}

bool CheckAddress(const std::string& input)
{
    const SystemAddress address = SystemAddress::Parse(Widen(input));
    // Demanded of an invalid address too, since the kind is looked at only afterwards.
    Demand(IsSame(SystemAddress::Parse(address.ToString()), address), "an address reads back as it was written");
    return address.kind != AddressKind::Invalid;
}

struct Moniker
{
    // The parser fills the other members, so they must be constructed by then. Members are
    // initialized in the order of their declaration, which is why the result has to stay the last
    // one.
    explicit Moniker(const WideString& text) : result(MonikerParse(text, address, ids, &values)) {}

    SystemAddress address;
    WideStringVector ids;
    WideStringVector values;
    HRESULT result;
};

bool HasPercentSign(const WideStringVector& texts)
{
    return std::ranges::any_of(texts, [](const WideString& text) { return text.FindChar(L'%') != WideString::npos; });
}

bool CheckMoniker(const std::string& input)
{
    const Moniker read(Widen(input));
    Demand(read.result == S_OK || read.result == SysResult::MalformedMoniker, "there is one kind of failure");
    if (FAILED(read.result))
        return false;
    // The two lists belong together by index.
    Demand(!read.ids.empty() && read.ids.size() == read.values.size(), "every id has a value");

    // The format protects neither a percent sign nor a slash in the path of a system file.
    const bool isWritable = !HasPercentSign(read.ids) && !HasPercentSign(read.values) &&
                            read.address.host.FindChar(L'/') == WideString::npos;
    // A moniker that can be read but not built is no fault. Only one that was built has to read
    // back.
    if (WideString written; isWritable && SUCCEEDED(MonikerBuildLists(read.address, read.ids, read.values, written)))
    {
        const Moniker again(written);
        Demand(again.result == S_OK && IsSame(again.address, read.address) && IsSame(again.ids, read.ids) &&
                   IsSame(again.values, read.values),
               "a moniker reads back as it was written");
    }
    return true;
}

} // namespace

// Most samples have a scheme, since a host name without one is looked up, which takes far longer than the rest.
Target MakeAddressTarget()
{
    return {Syntax::Text,
            {"http://host:80", "https://host.example:65535", "http://10.0.0.1", "https://:1", "qzsysfile:C:\\a/b//",
             "qzsysfile:image", "system://127.0.0.1:0"},
            NameWords,
            CheckAddress};
}

Target MakeMonikerTarget()
{
    return {Syntax::Text,
            {"http://host:80/id/value", "https://host/a,b/x%2Cy,%2F", "http://host/a,,c/1,2,", "qzsysfile:image///id/7",
             "//127.0.0.1/id/value"},
            NameWords,
            CheckMoniker};
}

} // namespace mutation
