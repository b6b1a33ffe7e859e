#pragma once

#include "standins/system/system_description.h"

#include <nlohmann/json_fwd.hpp>

#include <algorithm>
#include <functional>
#include <memory>

namespace standin
{

// A value in a JSON document that knows its key. Whatever it is not, but is asked to be, throws SystemFileError.
class JsonNode
{
public:
    static JsonNode Parse(std::string_view text, const std::string& fileName);

    [[noreturn]] void Reject(std::string_view reason) const;

    bool IsBool() const noexcept;
    bool IsText() const noexcept;
    bool IsObject() const noexcept;

    bool Bool() const;
    INT32 I32() const;
    UINT32 U32() const;
    double F64() const;
    std::wstring Text() const;
    std::wstring Name() const; // a text that is not empty
    GUID Guid() const;
    UINT32 Hex() const; // "0x1006000"

    std::vector<JsonNode> Elements() const;
    // Each key is a node too, which holds the key as its text.
    std::vector<std::pair<JsonNode, JsonNode>> Members() const;

    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    std::optional<JsonNode> Find(std::string_view key) const;
    JsonNode Get(std::string_view key) const;

    // Leaves the out as it is when the key is absent.
    template <class Out, class Reader>
    void Read(std::string_view key, Out& out, Reader read) const
    {
        if (const std::optional<JsonNode> member = Find(key))
            out = std::invoke(read, *member);
    }

    template <class Reader>
    auto List(Reader read) const
    {
        std::vector<std::invoke_result_t<Reader, const JsonNode&>> list;
        for (const JsonNode& element : Elements())
            list.push_back(std::invoke(read, element));
        return list;
    }

    template <class Out, class Reader>
    void ReadList(std::string_view key, Out& out, Reader read) const
    {
        Read(key, out, [&](const JsonNode& member) { return member.List(read); });
    }

    // The row of the table whose name is this text.
    template <class Row, std::size_t Count>
    const Row& OneOf(const Row (&table)[Count]) const
    {
        const Row* row = std::ranges::find(table, Text(), &Row::name);
        if (row != std::end(table))
            return *row;

        std::string names;
        for (const Row& choice : table)
            names.append(names.empty() ? "" : ", ").append(choice.name.begin(), choice.name.end());
        Reject("expected one of " + names);
    }

private:
    JsonNode(std::shared_ptr<const nlohmann::json> value, std::string location, bool isRoot = false);

    JsonNode Member(const nlohmann::json& value, std::string_view key) const;
    std::string MemberLocation(std::string_view key) const;
    void Expect(bool holds, std::string_view what) const;

    template <class Integer>
    Integer Whole() const;

    std::shared_ptr<const nlohmann::json> m_value; // shares the ownership of the document
    std::string m_location;
    bool m_isRoot;
};

} // namespace standin
