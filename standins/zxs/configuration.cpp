#include "standins/zxs/configuration.h"

#include "qz/pkw/guid.h"
#include "standins/system/list_enumerator.h"
#include "standins/system/names.h"

namespace standin
{
namespace
{

const HRESULT NotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

std::wstring GuidText(const GUID& guid)
{
    return qz::pkw::GuidToString(guid).Data();
}

// Any other GUID is taken for a class.
GUID ClassOfCategory(const GUID& category) noexcept
{
    for (const StoreCategory& row : StoreCategories)
    {
        if (row.local == category || row.remote == category)
            return row.storeClass;
    }
    return category;
}

class ObjectQuery : public IzxsObjectQuery, public CountedObject
{
public:
    ObjectQuery(const GUID& objectClass, bool withDerived) : m_class(objectClass), m_withDerived(withDerived) {}

    static InterfaceMap<ObjectQuery> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<ObjectQuery, IzxsObjectQuery>();
    }

    static std::vector<GUID> Run(IzxsObjectQuery* query, const Database& database)
    {
        const auto& own = dynamic_cast<const ObjectQuery&>(Require(query));
        return database.Select(own.m_class, own.m_withDerived, own.m_conditions);
    }

    STDMETHODIMP AddInt32Condition(AttributeId id, INT32 value) noexcept override { return Add(id, value); }
    STDMETHODIMP AddUInt32Condition(AttributeId id, UINT32 value) noexcept override { return Add(id, value); }
    STDMETHODIMP AddDoubleCondition(AttributeId id, double value) noexcept override { return Add(id, value); }

    STDMETHODIMP AddStringCondition(AttributeId id, const wchar_t* value) noexcept override
    {
        return Add(id, value ? value : L"");
    }

private:
    HRESULT Add(AttributeId id, auto value) noexcept
    {
        return QuietCall("StoreObject.AddCondition", [&] { m_conditions.emplace_back(id, value); });
    }

    GUID m_class;
    bool m_withDerived;
    std::vector<Database::Condition> m_conditions;
};

} // namespace

InterfaceMap<Configuration> Configuration::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<Configuration, IzxsConfiguration, IzxsStorage, IzxsObjectFinder, IzxsResourceExpertRunner,
                              IzxsResourceExperts, IzxsErrorSource, IzxsComponentInfo, IzxsDriverInfo,
                              ISupportErrorInfo>();
}

template <class Body, class... Arguments>
HRESULT Configuration::Call(std::string_view name, Body body, const Arguments&... arguments) noexcept
{
    const auto describe = []<class T>(const T& argument) {
        if constexpr (std::is_same_v<T, GUID>)
            return GuidText(argument);
        else
            return argument;
    };
    const HRESULT result = HostCall([&] {
        EnterCall(name, describe(arguments)...);
        return body();
    });
    return Report(IID_IzxsConfiguration, name, result);
}

HRESULT Configuration::Commit(UINT32, UINT32) noexcept
{
    return Call("Store.Commit", [&] { Data().Commit(); });
}

HRESULT Configuration::Rollback() noexcept
{
    return Call("Store.Rollback", [&] { Data().Rollback(); });
}

HRESULT Configuration::RemoveObject(GUID id, IUnknown** removed) noexcept
{
    const auto body = [&] {
        CqzComPtr<IzxsObject> object = OpenObject(*this, id);
        Data().Remove(id);
        if (removed)
            *removed = object.Detach();
    };
    return Call("Store.RemoveObject", body, id);
}

HRESULT Configuration::CreateObjectQuery(REFGUID category, BOOL withDerived, UINT32, IzxsObjectQuery** query) noexcept
{
    const auto body = [&] {
        auto& result = RequireOut(query);
        result = CreateComObject<ObjectQuery>(ClassOfCategory(category), withDerived != FALSE).Detach();
    };
    return Call("Store.CreateObjectQuery", body, category, withDerived);
}

HRESULT Configuration::GetObject(REFGUID id, IzxsObject** object) noexcept
{
    const auto body = [&] {
        auto& result = RequireOut(object);
        if (!Data().Contains(id))
            return NotFound;
        result = OpenObject(*this, id).Detach();
        return S_OK;
    };
    return Call("Store.GetObject", body, id);
}

HRESULT Configuration::EnumObjects(IzxsObjectQuery* query, IEnumGUID** ids) noexcept
{
    return Call("Store.EnumObjects", [&] {
        auto& result = RequireOut(ids);
        result = CreateComObject<ListEnumerator<IEnumGUID, GUID, GUID>>(ObjectQuery::Run(query, Data())).Detach();
    });
}

HRESULT Configuration::FindObjects(IzxsObjectQuery* query, IEnumUnknown** objects) noexcept
{
    using Enumerator = ListEnumerator<IEnumUnknown, CqzComPtr<IzxsObject>, IUnknown*>;
    return Call("Store.FindObjects", [&] {
        auto& result = RequireOut(objects);
        Enumerator::List found;
        for (const GUID& id : ObjectQuery::Run(query, Data()))
            found.push_back(OpenObject(*this, id));
        result = CreateComObject<Enumerator>(std::move(found)).Detach();
    });
}

HRESULT Configuration::RunResourceExperts(UINT32, UINT32) noexcept
{
    return Call("Store.RunResourceExperts", [&] { Data().Discover(std::nullopt); });
}

HRESULT Configuration::RunResourceExpertsForObjects(UINT32 classCount, const GUID* classes, UINT32, UINT32) noexcept
{
    if (classCount == 0 || !classes)
        return E_INVALIDARG;

    const auto body = [&] {
        for (const GUID& objectClass : std::span(classes, classCount))
            Data().Discover(objectClass);
    };
    return Call("Store.RunResourceExpertsForObjects", body, *classes);
}

HRESULT Configuration::GetMachineName(wchar_t** name) noexcept
{
    return Call("Store.GetMachineName", [&] {
        auto& result = RequireOut(name);
        result = HandOut(Data().SystemName());
    });
}

HRESULT Configuration::GetExpertState(UINT32* state) noexcept
{
    return Call("Store.GetExpertState", [&] { Require(state) = Data().Settings().expertState; });
}

HRESULT Configuration::GetLastError() noexcept
{
    return HostCall([&] {
        EnterCall("Store.GetLastError");
        return Data().Settings().lastError;
    });
}

HRESULT Configuration::GetComponentNumber(const wchar_t* component, UINT32* number) noexcept
{
    const auto body = [&] {
        RequireOut(number);
        for (const auto& [name, value] : Data().Settings().components)
        {
            if (IsSameName(name, &Require(component)))
            {
                *number = value;
                return S_OK;
            }
        }
        return NotFound;
    };
    return Call("Store.GetComponentNumber", body, component);
}

HRESULT Configuration::GetTimedOutPlugin(wchar_t** name) noexcept
{
    return Call("Store.GetTimedOutPlugin", [&] {
        auto& result = RequireOut(name);
        result = HandOut(Data().Settings().timedOutPlugin);
    });
}

} // namespace standin
