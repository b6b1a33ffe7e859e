#include "framework/com/guid_order.h"
#include "standins/system/readers.h"

#include <set>

namespace standin
{
namespace
{

// An object without an id gets this one, with its position in the first field.
constexpr GUID NumberedId = "{00000000-51D0-4B0E-8A11-5708E0B1EC75}"_guid;

template <auto Reader>
StoreValue ReadListValue(const JsonNode& node)
{
    return node.List(Reader);
}

StoreValue ReadValue(const JsonNode& node)
{
    static constexpr TaggedForm<StoreValue> Forms[] = {
        {L"i32", ReadAs<StoreValue, &JsonNode::I32>}, {L"u32", ReadAs<StoreValue, &JsonNode::U32>},
        {L"f64", ReadAs<StoreValue, &JsonNode::F64>}, {L"ref", ReadAs<StoreValue, &JsonNode::Guid>},
        {L"u32s", ReadListValue<&JsonNode::U32>},     {L"texts", ReadListValue<&JsonNode::Text>},
        {L"refs", ReadListValue<&JsonNode::Guid>},
    };
    return node.IsText() ? StoreValue(node.Text()) : ReadTagged(node, Forms);
}

StoreClassDescription ReadClass(const JsonNode& node)
{
    node.AllowOnly({"id", "base"});
    return {node.Get("id").Guid(), node.Get("base").Guid()};
}

// Flattens the tree of objects, each owner before its children.
class ObjectReader
{
public:
    explicit ObjectReader(std::vector<StoreObjectDescription>& objects) : m_objects(objects) {}

    // Answers the object's id.
    GUID Read(const JsonNode& node, const StoreObjectDescription* owner)
    {
        node.AllowOnly({"category", "class", "id", "name", "version", "description", "path", "undiscovered",
                        "attributes", "children"});

        const std::size_t position = m_objects.size();
        StoreObjectDescription object = ReadIdentity(node, owner);
        m_objects.emplace_back();

        object.attributes[StoreAttr::IsDisplayed] = INT32{1};
        object.attributes[StoreAttr::IsTopLevel] = INT32{owner ? 0 : 1};
        if (owner)
            object.attributes[StoreAttr::Owners] = std::vector{owner->id};
        if (const std::optional<JsonNode> children = node.Find("children"))
        {
            object.attributes[StoreAttr::Children] =
                children->List([&](const JsonNode& child) { return Read(child, &object); });
        }
        ReadAttributes(node, object);

        return (m_objects[position] = std::move(object)).id;
    }

private:
    StoreObjectDescription ReadIdentity(const JsonNode& node, const StoreObjectDescription* owner)
    {
        StoreObjectDescription object{NumberedId};
        object.id.Data1 = m_objects.size() + 1;
        node.Read("id", object.id, &JsonNode::Guid);
        if (!m_ids.insert(object.id).second)
            node.Reject("another object has this id");

        if (const std::optional<JsonNode> objectClass = node.Find("class"))
            object.classId = objectClass->Guid();
        else if (owner && !node.Find("category"))
            object.classId = owner->classId;
        else
            object.classId = node.Get("category").OneOf(StoreCategories).storeClass;

        object.undiscovered = owner && owner->undiscovered;
        node.Read("undiscovered", object.undiscovered, &JsonNode::Bool);
        return object;
    }

    static void ReadAttributes(const JsonNode& node, StoreObjectDescription& object)
    {
        static constexpr std::pair<std::string_view, AttributeId> Texts[] = {
            {"name", StoreAttr::Name},
            {"version", StoreAttr::Version},
            {"description", StoreAttr::Description},
            {"path", StoreAttr::Path},
        };
        for (const auto& [key, id] : Texts)
        {
            if (const std::optional<JsonNode> text = node.Find(key))
                object.attributes[id] = text->Text();
        }

        if (const std::optional<JsonNode> attributes = node.Find("attributes"))
        {
            for (const auto& [key, value] : attributes->Members())
                object.attributes[key.Hex()] = ReadValue(value);
        }
    }

    std::vector<StoreObjectDescription>& m_objects;
    std::set<GUID, GuidLess> m_ids;
};

} // namespace

StoreDescription ReadStore(const JsonNode& node)
{
    node.AllowOnly({"objects", "classes", "components", "expertState", "lastError", "timedOutPlugin"});

    StoreDescription store;
    if (const std::optional<JsonNode> objects = node.Find("objects"))
    {
        ObjectReader reader(store.objects);
        for (const JsonNode& object : objects->Elements())
            reader.Read(object, nullptr);
    }
    if (const std::optional<JsonNode> components = node.Find("components"))
    {
        for (const auto& [name, number] : components->Members())
            store.components[name.Text()] = number.U32();
    }
    node.ReadList("classes", store.classes, ReadClass);
    node.Read("expertState", store.expertState, &JsonNode::U32);
    node.Read("lastError", store.lastError, &JsonNode::Hex);
    node.Read("timedOutPlugin", store.timedOutPlugin, &JsonNode::Text);
    return store;
}

} // namespace standin
