#pragma once

#include "framework/com/guid_order.h"
#include "standins/system/system_description.h"

#include <functional>
#include <mutex>

namespace standin
{

// One system's store. All who have it open share one transaction. Any thread may use it.
class Database
{
public:
    using Condition = std::pair<AttributeId, StoreValue>;

    explicit Database(const TargetDescription& target);

    const std::wstring& SystemName() const noexcept { return m_systemName; }
    // Without the objects.
    const StoreDescription& Settings() const noexcept { return m_settings; }
    std::optional<GUID> BaseOf(const GUID& objectClass) const;

    bool Contains(const GUID& id) const;
    std::vector<GUID> Select(const GUID& objectClass, bool withDerived, const std::vector<Condition>& conditions) const;
    StoreAttributeType TypeOf(const GUID& objectClass, AttributeId attribute) const;

    // These throw for an id that the store never had. A removed object can still be read through an open handle.
    GUID ClassOf(const GUID& id) const;
    std::optional<StoreValue> Read(const GUID& id, AttributeId attribute) const;

    // These throw for an object that is not there.
    void Edit(const GUID& id, const std::function<void(StoreObjectDescription&)>& edit);
    void Remove(const GUID& id);

    void Commit();
    void Rollback();
    bool HasUncommittedChanges() const;
    std::vector<StoreObjectDescription> CommittedObjects() const;

    // Outside the transaction.
    void Put(const StoreObjectDescription& object);
    void Discover(const std::optional<GUID>& objectClass);

private:
    struct Record
    {
        StoreObjectDescription object;
        bool removed = false;

        bool IsPresent() const noexcept { return !removed && !object.undiscovered; }
    };

    bool IsKindOf(GUID objectClass, const GUID& ancestor) const;
    std::size_t IndexOf(const GUID& id) const;
    Record& Touch(const GUID& id);

    const std::wstring m_systemName;
    StoreDescription m_settings;

    mutable std::mutex m_lock; // guards the rest
    std::vector<Record> m_records;
    std::map<GUID, std::size_t, GuidLess> m_index;
    std::map<std::size_t, Record> m_beforeChanges;
};

} // namespace standin
