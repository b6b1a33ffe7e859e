#include "framework/store/store_calls.h"

#include "framework/com/guid_order.h"

#include <algorithm>
#include <set>
#include <span>

namespace
{

using GuidSet = std::set<GUID, GuidLess>;

template <class I>
void Check(HRESULT result, const char* call, I& object)
{
    if (FAILED(result))
        throw CzxsException(call, &object, __uuidof(I), result);
}

UINT32 ReadReferenceArray(IzxsObject& object, AttributeId attribute, std::span<IzxsObject*> buffer)
{
    UINT32 count = 0;
    Check(object.GetReferenceArray(attribute, buffer.size(), buffer.data(), &count), "IzxsObject::GetReferenceArray",
          object);
    return count;
}

void RemoveFromReferenceArray(IzxsObject& object, AttributeId attribute, IzxsObject& element)
{
    Check(object.RemoveFromReferenceArray(attribute, &element), "IzxsObject::RemoveFromReferenceArray", object);
}

template <class Step>
void IgnoreStoreFailure(Step step)
{
    try
    {
        step();
    }
    catch (const CzxsException&)
    {
        // A damaged descendant must not make its owner impossible to delete.
    }
}

// An object that is met again, in a cycle or by way of a second owner, is left to its first visit.
void DeleteUnvisited(IzxsStorage& storage, IzxsObject& object, GuidSet& visited)
{
    const GUID id = GetIdOrThrow(object);
    if (!visited.insert(id).second)
        return;

    std::vector<CqzComPtr<IzxsObject>> children;
    IgnoreStoreFailure([&] { children = GetStoreReferences(object, StoreAttr::Children); });
    std::erase(children, nullptr);
    for (const CqzComPtr<IzxsObject>& child : children)
    {
        IgnoreStoreFailure([&] { RemoveStoreReference(object, *child); });
        IgnoreStoreFailure([&] { DeleteUnvisited(storage, *child, visited); });
    }

    CqzComPtr<IUnknown> removed;
    Check(storage.RemoveObject(id, removed.Put()), "IzxsStorage::RemoveObject", storage);
}

} // namespace

CqzComPtr<IzxsObjectQuery> CreateObjectQueryOrThrow(IzxsConfiguration& configuration, const GUID& objectClass)
{
    CqzComPtr<IzxsObjectQuery> query;
    Check(configuration.CreateObjectQuery(objectClass, TRUE, 0, query.Put()), "IzxsConfiguration::CreateObjectQuery",
          configuration);
    return query;
}

CqzComPtr<IzxsObject> GetObjectOrThrow(IzxsConfiguration& configuration, const GUID& id)
{
    CqzComPtr<IzxsObject> object;
    Check(configuration.GetObject(id, object.Put()), "IzxsConfiguration::GetObject", configuration);
    return object;
}

CqzComPtr<IEnumGUID> EnumObjectsOrThrow(IzxsConfiguration& configuration, IzxsObjectQuery* query)
{
    CqzComPtr<IEnumGUID> ids;
    Check(configuration.EnumObjects(query, ids.Put()), "IzxsConfiguration::EnumObjects", configuration);
    return ids;
}

GUID GetIdOrThrow(IzxsObject& object)
{
    GUID id{};
    Check(object.GetID(&id), "IzxsObject::GetID", object);
    return id;
}

std::vector<CqzComPtr<IzxsObject>> GetStoreReferences(IzxsObject& object, AttributeId attribute)
{
    std::vector<IzxsObject*> buffer(ReadReferenceArray(object, attribute, {}));
    std::vector<CqzComPtr<IzxsObject>> references(buffer.size());
    if (buffer.empty())
        return references;

    // The array may have changed since it was counted.
    references.resize(std::min(buffer.size(), ReadReferenceArray(object, attribute, buffer)));
    for (std::size_t i = 0; i < references.size(); ++i)
        *references[i].Put() = buffer[i];
    return references;
}

void RemoveStoreReference(IzxsObject& owner, IzxsObject& child)
{
    RemoveFromReferenceArray(owner, StoreAttr::Children, child);
    RemoveFromReferenceArray(child, StoreAttr::Owners, owner);
}

void DeleteStoreObject(IzxsStorage& storage, IzxsObject& object)
{
    GuidSet visited;
    DeleteUnvisited(storage, object, visited);
}

UINT32 GetReferenceCount(IzxsObject& object) noexcept
{
    UINT32 count = 0;
    return SUCCEEDED(object.GetReferenceArray(StoreAttr::Children, 0, nullptr, &count)) ? count : 0;
}
