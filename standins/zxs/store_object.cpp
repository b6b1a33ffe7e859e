/*
 * Implements the COM objects through which a client walks the store: objects, their classes,
 * attribute definitions and systems. A StoreObject holds just an id and its Configuration, and
 * looks its attributes up in the shared Database at each call, so all handles to one object see
 * the same state. Attribute reads go through Read, which checks the type, and lists go on through
 * ReadList and FillList. Call runs a method's body and passes its result to Report, which leaves
 * error information when it is a failure.
 */
#include "standins/system/list_enumerator.h"
#include "standins/zxs/configuration.h"

namespace standin
{
namespace
{

// The arguments are worked out by the caller before QuietCall starts. The methods that use this
// are noexcept, so an exception from an argument would end the program.
template <class Object, class Interface, class... Arguments>
HRESULT HandOutNew(std::string_view call, Interface** out, const Arguments&... arguments) noexcept
{
    return QuietCall(call, [&] {
        auto& result = RequireOut(out);
        // Detach passes the reference to the client, who must release it.
        result = CreateComObject<Object>(arguments...).Detach();
    });
}

class System : public IzxsSystem, public CountedObject
{
public:
    explicit System(std::wstring name) : m_name(std::move(name)) {}

    static InterfaceMap<System> GetInterfaceMap() noexcept { return SimpleInterfaceMap<System, IzxsSystem>(); }

    STDMETHODIMP GetName(wchar_t** name) noexcept override
    {
        return QuietCall("StoreObject.GetSystemName", [&] {
            auto& result = RequireOut(name);
            result = HandOut(m_name);
        });
    }

private:
    std::wstring m_name;
};

// The type is settled when the definition is made; later changes to the store do not reach it.
class AttributeDefinition : public IzxsAttributeDefinition, public CountedObject
{
public:
    explicit AttributeDefinition(StoreAttributeType type) : m_type(type) {}

    static InterfaceMap<AttributeDefinition> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<AttributeDefinition, IzxsAttributeDefinition>();
    }

    STDMETHODIMP GetType(StoreAttributeType* type) noexcept override
    {
        return QuietCall("StoreObject.GetType", [&] { Require(type) = m_type; });
    }

private:
    StoreAttributeType m_type;
};

// Holds the Configuration so that the database is still there when the client has released
// everything else. The id need not be among the store's listed classes.
class ObjectClass : public IzxsClass, public CountedObject
{
public:
    ObjectClass(CqzComPtr<Configuration> store, const GUID& id) : m_store(std::move(store)), m_id(id) {}

    static InterfaceMap<ObjectClass> GetInterfaceMap() noexcept { return SimpleInterfaceMap<ObjectClass, IzxsClass>(); }

    STDMETHODIMP GetID(GUID* id) noexcept override
    {
        return QuietCall("StoreObject.GetClassID", [&] { Require(id) = m_id; });
    }

    STDMETHODIMP GetBaseClass(IzxsClass** base) noexcept override
    {
        return QuietCall("StoreObject.GetBaseClass", [&] {
            auto& result = RequireOut(base);
            // With A based on B and no entry for B, A hands out B, and B then answers S_FALSE with
            // a null base.
            if (const std::optional<GUID> id = m_store->Data().BaseOf(m_id))
                result = CreateComObject<ObjectClass>(m_store, *id).Detach();
            return result ? S_OK : S_FALSE;
        });
    }

    STDMETHODIMP GetAttributeDefinition(AttributeId id, IzxsAttributeDefinition** definition) noexcept override
    {
        // An attribute that no object of the class has is not an error: the client gets a
        // definition of type Unknown.
        return HandOutNew<AttributeDefinition>("StoreObject.GetAttributeDefinition", definition,
                                               m_store->Data().TypeOf(m_id, id));
    }

private:
    CqzComPtr<Configuration> m_store;
    GUID m_id;
};

class StoreObject : public IzxsObject, public ErrorReporter
{
public:
    StoreObject(Configuration& store, const GUID& id) : m_store(&store), m_id(id) {}

    static InterfaceMap<StoreObject> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<StoreObject, IzxsObject, ISupportErrorInfo>();
    }

    STDMETHODIMP GetID(GUID* id) noexcept override
    {
        return Call("StoreObject.GetID", [&] { Require(id) = m_id; });
    }

    STDMETHODIMP GetClass(IzxsClass** objectClass) noexcept override
    {
        return Call("StoreObject.GetClass", [&] {
            auto& result = RequireOut(objectClass);
            // This works for a removed object too, because ClassOf does not ask whether the object
            // is present.
            result = CreateComObject<ObjectClass>(m_store, Data().ClassOf(m_id)).Detach();
        });
    }

    STDMETHODIMP GetSystem(IzxsSystem** system) noexcept override
    {
        return HandOutNew<System>("StoreObject.GetSystem", system, Data().SystemName());
    }

    STDMETHODIMP GetStoreObject(IUnknown** storage) noexcept override
    {
        return Call("StoreObject.GetStoreObject", [&] {
            auto& result = RequireOut(storage);
            result = Query<IUnknown>(m_store).Detach();
        });
    }

    STDMETHODIMP GetStringAttribute(AttributeId id, wchar_t** value) noexcept override
    {
        return Call("StoreObject.GetStringAttribute", [&] {
            auto& result = RequireOut(value);
            // A missing attribute gives S_FALSE, while one of another type fails in Read.
            if (const std::optional<std::wstring> text = Read<std::wstring>(id))
                result = HandOut(*text);
            return result ? S_OK : S_FALSE;
        });
    }

    STDMETHODIMP SetStringAttribute(AttributeId id, const wchar_t* value) noexcept override
    {
        return Call("StoreObject.SetStringAttribute", [&] {
            // Require answers the first character, and its address is the whole string again. The
            // copy is made before Edit takes the database's lock.
            const std::wstring text = &Require(value);
            // The text replaces a value of any type, and an attribute that was missing is created.
            Data().Edit(m_id, [&](StoreObjectDescription& object) { object.attributes[id] = text; });
        });
    }

    STDMETHODIMP GetU32ListAttribute(AttributeId id, UINT32 capacity, UINT32* values, UINT32* count) noexcept override
    {
        return Call("StoreObject.GetU32ListAttribute",
                    [&] { FillList(ReadList<UINT32>(id), capacity, values, count); });
    }

    STDMETHODIMP GetStringListAttribute(AttributeId id, UINT32 capacity, wchar_t** values,
                                        UINT32* count) noexcept override
    {
        return Call("StoreObject.GetStringListAttribute",
                    [&] { FillList(ReadList<std::wstring>(id), capacity, values, count); });
    }

    STDMETHODIMP GetReference(AttributeId id, IzxsObject** object) noexcept override
    {
        return Call("StoreObject.GetReference", [&] {
            auto& result = RequireOut(object);
            // A reference to a removed or undiscovered object reads as no reference, with S_FALSE.
            // If the target is removed right after the check, the handle still opens and can be
            // read.
            if (const std::optional<GUID> target = Read<GUID>(id); target && Data().Contains(*target))
                result = OpenObject(*m_store, *target).Detach();
            return result ? S_OK : S_FALSE;
        });
    }

    STDMETHODIMP GetReferenceArray(AttributeId id, UINT32 capacity, IzxsObject** objects,
                                   UINT32* count) noexcept override
    {
        return Call("StoreObject.GetReferenceArray", [&] {
            // Absent targets are dropped before the list is filled, so that the count covers what
            // can be opened: three references with one removed give 2.
            std::vector<CqzComPtr<IzxsObject>> present;
            for (const GUID& target : ReadList<GUID>(id))
            {
                if (Data().Contains(target))
                    present.push_back(OpenObject(*m_store, target));
            }
            FillList(present, capacity, objects, count);
        });
    }

    // S_FALSE when the array does not hold the object.
    STDMETHODIMP RemoveFromReferenceArray(AttributeId id, IzxsObject* object) noexcept override
    {
        return Call("StoreObject.RemoveFromReferenceArray", [&] {
            std::vector<GUID> targets = ReadList<GUID>(id);
            // Duplicates all go at once. When nothing matches there is no Edit, so the transaction
            // stays untouched. An object of a foreign implementation makes the cast throw.
            if (std::erase(targets, dynamic_cast<StoreObject&>(Require(object)).m_id) == 0)
                return S_FALSE;
            // The list comes from the stored ids, so references to absent objects stay in the
            // array, although GetReferenceArray does not show them.
            Data().Edit(m_id, [&](StoreObjectDescription& own) { own.attributes[id] = targets; });
            return S_OK;
        });
    }

private:
    Database& Data() const noexcept { return m_store->Data(); }

    static HRESULT Call(std::string_view name, auto body) noexcept
    {
        // QuietCall has finished by the time Report runs, so Report sees the final result of the
        // body.
        return Report(IID_IzxsObject, name, QuietCall(name, body));
    }

    // Answers nothing for a missing attribute but throws for one of another type, so that callers
    // can tell the two apart.
    template <class T>
    std::optional<T> Read(AttributeId id) const
    {
        std::optional<StoreValue> value = Data().Read(m_id, id);
        if (value && !std::holds_alternative<T>(*value))
            ThrowHResult(DISP_E_TYPEMISMATCH);
        // The value is a private copy, so its content can be moved out.
        return value ? std::optional(std::get<T>(*std::move(value))) : std::nullopt;
    }

    // A missing attribute counts as an empty list.
    template <class T>
    std::vector<T> ReadList(AttributeId id) const
    {
        return Read<std::vector<T>>(id).value_or(std::vector<T>());
    }

    // A capacity of 0 asks for the size: for three items the count becomes 3 and outs is not
    // touched, so it may be null. Otherwise the count is the position that FetchNext has reached
    // from 0.
    template <class List, class Out>
    static void FillList(const List& list, UINT32 capacity, Out* outs, UINT32* count)
    {
        std::size_t filled = 0;
        if (capacity != 0)
            FetchNext(list, filled, capacity, outs, nullptr);
        Require(count) = capacity == 0 ? list.size() : filled;
    }

    CqzComPtr<Configuration> m_store;
    GUID m_id;
};

} // namespace

// The id is not checked here. For an id that the store never had, the handle is made all the same,
// and its first call that needs the data fails.
CqzComPtr<IzxsObject> OpenObject(Configuration& configuration, const GUID& id)
{
    return CreateComObject<StoreObject>(configuration, id);
}

} // namespace standin
