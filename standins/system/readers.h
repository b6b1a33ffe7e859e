#pragma once

#include "standins/system/json_node.h"

// The sections of system.json. Each throws SystemFileError.
namespace standin
{

std::vector<DeviceDescription> ReadDevices(const JsonNode& list);
StoreDescription ReadStore(const JsonNode& store);

// One of the forms {"i32": 1}, {"f64": 1.5} and so on.
template <class Value>
struct TaggedForm
{
    std::wstring_view name;
    Value (*read)(const JsonNode&);
};

template <class Value, auto Reader>
Value ReadAs(const JsonNode& node)
{
    return std::invoke(Reader, node);
}

template <class Value, std::size_t Count>
Value ReadTagged(const JsonNode& node, const TaggedForm<Value> (&forms)[Count])
{
    if (!node.IsObject() || node.Members().size() != 1)
        node.Reject(R"(expected a text, or one value with its type, such as {"i32": 1})");
    const auto [tag, value] = node.Members().front();
    return tag.OneOf(forms).read(value);
}

} // namespace standin
