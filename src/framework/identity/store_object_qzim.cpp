#include "framework/identity/store_object_qzim.h"

#include "framework/identity/qzim.h"
#include "qz/pkw/osdep/com_ptr.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/task_memory.h"
#include "sdk/item_ids.h"

#include <algorithm>
#include <vector>

namespace
{

std::vector<GUID> GetClassChain(IzxsObject& object)
{
    CqzComPtr<IzxsClass> current;
    ThrowIfFailed(object.GetClass(current.Put()));

    std::vector<GUID> chain;
    while (current)
    {
        GUID id{};
        ThrowIfFailed(current->GetID(&id));
        if (std::ranges::count(chain, id) != 0)
            break; // a damaged store can make a class its own base
        chain.push_back(id);

        CqzComPtr<IzxsClass> base;
        if (current->GetBaseClass(base.Put()) != S_OK)
            break;
        current = std::move(base);
    }
    return chain;
}

} // namespace

HRESULT MakeBoundObjectQZIM(QZIM& record, IzxsObject* object) noexcept
{
    return HostCall([&] {
        if (record.type != GUID_NULL)
            return S_OK;

        record.type = ItemType::StoreObject;
        if (!object)
            return S_OK;

        ThrowIfFailed(object->GetID(&record.instance));
        if (const std::vector<GUID> classes = GetClassChain(*object); !classes.empty())
            SetQZIMGuids(record, classes);
        return GetSystemName(record).empty() ? SetQZIMHostFromObject(*object, record) : S_OK;
    });
}

HRESULT SetQZIMHostFromObject(IzxsObject& object, QZIM& record) noexcept
{
    CqzComPtr<IzxsSystem> system;
    TaskMemPtr<wchar_t> name;
    if (FAILED(object.GetSystem(system.Put())) || !system || FAILED(system->GetName(name.Put())))
        return S_OK;
    return SetQZIMHost(name.Get(), record);
}
