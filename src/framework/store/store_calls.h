#pragma once

#include "framework/store/store_exception.h"
#include "qz/pkw/osdep/com_ptr.h"
#include "sdk/store.h"

#include <vector>

// Calls into the configuration store that throw CzxsException when they fail.

CqzComPtr<IzxsObjectQuery> CreateObjectQueryOrThrow(IzxsConfiguration& configuration, const GUID& objectClass);
CqzComPtr<IzxsObject> GetObjectOrThrow(IzxsConfiguration& configuration, const GUID& id);
CqzComPtr<IEnumGUID> EnumObjectsOrThrow(IzxsConfiguration& configuration, IzxsObjectQuery* query);
GUID GetIdOrThrow(IzxsObject& object);

// The elements of a reference array. One whose object is gone is null.
std::vector<CqzComPtr<IzxsObject>> GetStoreReferences(IzxsObject& object, AttributeId attribute);

// Takes each off the other's list. Nothing is committed.
void RemoveStoreReference(IzxsObject& owner, IzxsObject& child);

// Removes the object and, before it, all that it holds. What cannot be removed below the object is passed over.
// Nothing is committed.
void DeleteStoreObject(IzxsStorage& storage, IzxsObject& object);

// The number of the object's children; 0 when they cannot be read.
UINT32 GetReferenceCount(IzxsObject& object) noexcept;
