/*
 * Gives checked access to a JSON document, with errors that say where in it the trouble lies.
 * Parse makes the root node, and Find, Get, Members and Elements make nodes for the values below
 * it, each with a location built from its parent's. The value readers test the type before they
 * convert, and throw SystemFileError through Expect or Reject. Every node shares ownership of the
 * value it points into, so it may outlive the node it came from.
 */
#include "standins/system/json_node.h"

#include "qz/pkw/guid.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>

namespace standin
{

using nlohmann::json;

JsonNode::JsonNode(std::shared_ptr<const json> value, std::string location, bool isRoot)
    : m_value(std::move(value)), m_location(std::move(location)), m_isRoot(isRoot)
{
}

JsonNode JsonNode::Parse(std::string_view text, const std::string& fileName)
{
    try
    {
        return {std::make_shared<json>(json::parse(text)), fileName, true};
    }
    catch (const json::exception& error)
    {
        // The parser's own error number, in brackets at the front, tells the reader nothing.
        const std::string message = error.what();
        // The blank after the bracket is kept and follows the colon. If there is no bracket, npos
        // + 1 wraps to 0 and the whole message is used.
        throw SystemFileError(fileName + ":" + message.substr(message.find(']') + 1));
    }
}

void JsonNode::Reject(std::string_view reason) const
{
    throw SystemFileError(m_location + ": " + std::string(reason));
}

void JsonNode::Expect(bool holds, std::string_view what) const
{
    if (!holds)
        Reject("expected " + std::string(what));
}

bool JsonNode::IsBool() const noexcept
{
    return m_value->is_boolean();
}

bool JsonNode::IsText() const noexcept
{
    return m_value->is_string();
}

bool JsonNode::IsObject() const noexcept
{
    return m_value->is_object();
}

bool JsonNode::Bool() const
{
    Expect(IsBool(), "true or false");
    return m_value->get<bool>();
}

template <class Integer>
Integer JsonNode::Whole() const
{
    using Limits = std::numeric_limits<Integer>;
    // A double holds every 32-bit integer exactly, so the comparison is exact; for a 64-bit type
    // it would not be. Without it the conversion below would silently wrap: 4294967296 would
    // become 0 as a UINT32. A number written as 5.0 is not an integer here.
    if (!m_value->is_number_integer() || F64() < Limits::min() || F64() > Limits::max())
        Reject("expected a whole number from " + std::to_string(Limits::min()) + " to " +
               std::to_string(Limits::max()));
    return m_value->get<Integer>();
}

INT32 JsonNode::I32() const
{
    return Whole<INT32>();
}

UINT32 JsonNode::U32() const
{
    return Whole<UINT32>();
}

double JsonNode::F64() const
{
    Expect(m_value->is_number(), "a number");
    return m_value->get<double>();
}

std::wstring JsonNode::Text() const
{
    Expect(IsText(), "a text");
    const auto& utf8 = m_value->get_ref<const std::string&>();
    const int size = static_cast<int>(utf8.size());
    // UTF-16 never needs more units than UTF-8 has bytes: two bytes for "é" become one unit, and
    // four bytes for an emoji become two. The resize then cuts the rest. For an empty text the
    // conversion answers 0, which leaves the result empty.
    std::wstring text(utf8.size(), L'\0');
    text.resize(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), size));
    return text;
}

std::wstring JsonNode::Name() const
{
    std::wstring name = Text();
    Expect(!name.empty(), "a text that is not empty");
    return name;
}

GUID JsonNode::Guid() const
{
    GUID guid{};
    // IsText comes first so that a value of another type gets this message, and not the one from
    // Text.
    Expect(IsText() && GuidFromString(Text().c_str(), guid) == 0, "a GUID in braces");
    return guid;
}

UINT32 JsonNode::Hex() const
{
    constexpr std::string_view Prefix = "0x";
    constexpr std::string_view Wanted = "a hexadecimal number in a text, such as \"0x1006000\"";
    constexpr int Radix = 16;

    Expect(IsText(), Wanted);
    const std::string_view text = m_value->get_ref<const std::string&>();
    // JSON has no hexadecimal numbers, hence the text. The prefix must be a small "0x", and is cut
    // off below because from_chars does not accept it.
    Expect(text.starts_with(Prefix), Wanted);

    UINT32 number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + Prefix.size(), end, number, Radix);
    // The digits must reach the end of the text: "0x1G" stops early, "0x" has no digits, and
    // "0x100000000" overflows 32 bits. All three are rejected.
    Expect(error == std::errc() && stop == end, Wanted);
    return number;
}

std::vector<JsonNode> JsonNode::Elements() const
{
    Expect(m_value->is_array(), "a list");
    std::vector<JsonNode> elements;
    // The pointer aims at the element but shares ownership of the document, so nothing is copied.
    // The size before the insertion is the index, so the first element is "[0]".
    for (const json& element : *m_value)
        elements.push_back({{m_value, &element}, m_location + "[" + std::to_string(elements.size()) + "]"});
    return elements;
}

std::string JsonNode::MemberLocation(std::string_view key) const
{
    // Only the root's name is set off by a colon: from "device" come "device: details" and then
    // "device: details.save".
    return m_location + (m_isRoot ? ": " : ".") + std::string(key);
}

JsonNode JsonNode::Member(const json& value, std::string_view key) const
{
    return {{m_value, &value}, MemberLocation(key)};
}

std::vector<std::pair<JsonNode, JsonNode>> JsonNode::Members() const
{
    Expect(IsObject(), "an object");
    std::vector<std::pair<JsonNode, JsonNode>> members;
    // A key is not a JSON value of its own, so its node owns a new one, while both nodes carry the
    // same location. The members come sorted by key, not in the order of the text.
    for (const auto& [key, value] : m_value->get_ref<const json::object_t&>())
        members.emplace_back(JsonNode(std::make_shared<json>(key), MemberLocation(key)), Member(value, key));
    return members;
}

void JsonNode::AllowOnly(std::initializer_list<std::string_view> keys) const
{
    Expect(IsObject(), "an object");
    for (const auto& [key, value] : m_value->get_ref<const json::object_t&>())
    {
        if (std::ranges::count(keys, key) != 0)
            continue;

        std::string known;
        for (const std::string_view allowed : keys)
            known.append(known.empty() ? "" : ", ").append(allowed);
        Member(value, key).Reject("unknown key; expected one of " + known);
    }
}

std::optional<JsonNode> JsonNode::Find(std::string_view key) const
{
    Expect(IsObject(), "an object");
    // A key whose value is null is found like any other, so Read passes it to the reader and does
    // not keep the default.
    const auto member = m_value->find(key);
    if (member == m_value->end())
        return std::nullopt;
    return Member(*member, key);
}

JsonNode JsonNode::Get(std::string_view key) const
{
    std::optional<JsonNode> member = Find(key);
    // There is no node to reject on, so the location the member would have had is built here.
    if (!member)
        throw SystemFileError(MemberLocation(key) + ": this key is required");
    return *std::move(member);
}

} // namespace standin
