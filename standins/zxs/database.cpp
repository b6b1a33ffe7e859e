/*
 * Keeps one system's objects as records in a vector, with a map from id to position; records are
 * never erased, so a position stays good. Edit and Remove reach a record through Touch, which
 * first saves a copy of it; Commit drops the saved copies, Rollback puts them back, and
 * CommittedObjects reads them in place of the changed records. Put and Discover change records
 * outside that transaction. The private helpers IndexOf and Touch expect the caller to hold the
 * lock, which is not recursive.
 */
#include "standins/zxs/database.h"

#include "qz/pkw/osdep/hresult.h"

#include <algorithm>
#include <utility>

namespace standin
{

const HRESULT NoSuchObject = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

Database::Database(const TargetDescription& target) : m_systemName(target.name), m_settings(target.store)
{
    // The objects leave the settings here, so that Settings() answers without them. Two objects
    // with the same id end up as one, the later.
    for (const StoreObjectDescription& object : std::exchange(m_settings.objects, {}))
        Put(object);
}

std::optional<GUID> Database::BaseOf(const GUID& objectClass) const
{
    const auto found = std::ranges::find(m_settings.classes, objectClass, &StoreClassDescription::id);
    return found == m_settings.classes.end() ? std::nullopt : std::optional(found->base);
}

// A class without a listed base stays where it is for the remaining steps. With A based on B and B
// on C, two entries give two steps, and the comparison after the loop is what finds C.
bool Database::IsKindOf(GUID objectClass, const GUID& ancestor) const
{
    // The classes may form a cycle, and no honest chain is longer than their number.
    for (std::size_t step = 0; step < m_settings.classes.size() && objectClass != ancestor; ++step)
        objectClass = BaseOf(objectClass).value_or(objectClass);
    return objectClass == ancestor;
}

// Finds removed and undiscovered objects too; a caller that minds must ask IsPresent.
std::size_t Database::IndexOf(const GUID& id) const
{
    const auto found = m_index.find(id);
    if (found == m_index.end())
        ThrowHResult(NoSuchObject);
    return found->second;
}

bool Database::Contains(const GUID& id) const
{
    const std::lock_guard lock(m_lock);
    const auto found = m_index.find(id);
    return found != m_index.end() && m_records[found->second].IsPresent();
}

std::vector<GUID> Database::Select(const GUID& objectClass, bool withDerived,
                                   const std::vector<Condition>& conditions) const
{
    const std::lock_guard lock(m_lock);
    std::vector<GUID> ids;
    for (const Record& record : m_records)
    {
        const StoreObjectDescription& object = record.object;
        // A condition fails when the object lacks the attribute or holds a value of another type.
        const auto holds = [&](const Condition& condition) {
            const auto found = object.attributes.find(condition.first);
            return found != object.attributes.end() && found->second == condition.second;
        };
        const bool isOfClass = withDerived ? IsKindOf(object.classId, objectClass) : object.classId == objectClass;
        if (record.IsPresent() && isOfClass && std::ranges::all_of(conditions, holds))
            ids.push_back(object.id);
    }
    return ids;
}

// There is no schema: a class has the attributes that its objects have.
StoreAttributeType Database::TypeOf(const GUID& objectClass, AttributeId attribute) const
{
    const std::lock_guard lock(m_lock);
    for (const Record& record : m_records)
    {
        const auto found = record.object.attributes.find(attribute);
        if (record.object.classId != objectClass || found == record.object.attributes.end())
            continue;
        // The first reference or reference array decides. Values of other types let the search go
        // on, so a class that has nothing else ends as Unknown.
        if (std::holds_alternative<GUID>(found->second))
            return StoreAttributeType::Reference;
        if (std::holds_alternative<std::vector<GUID>>(found->second))
            return StoreAttributeType::ReferenceArray;
    }
    return StoreAttributeType::Unknown;
}

GUID Database::ClassOf(const GUID& id) const
{
    const std::lock_guard lock(m_lock);
    return m_records[IndexOf(id)].object.classId;
}

std::optional<StoreValue> Database::Read(const GUID& id, AttributeId attribute) const
{
    const std::lock_guard lock(m_lock);
    const auto& attributes = m_records[IndexOf(id)].object.attributes;
    const auto found = attributes.find(attribute);
    return found == attributes.end() ? std::nullopt : std::optional(found->second);
}

Database::Record& Database::Touch(const GUID& id)
{
    const std::size_t index = IndexOf(id);
    if (!m_records[index].IsPresent())
        ThrowHResult(NoSuchObject);
    // try_emplace keeps the oldest copy: after edits from A to B to C, Rollback must bring back A,
    // not B.
    m_beforeChanges.try_emplace(index, m_records[index]);
    return m_records[index];
}

// The callback runs under the lock, so it must not call the database. If it throws half-way, what
// it has done stays in the transaction.
void Database::Edit(const GUID& id, const std::function<void(StoreObjectDescription&)>& edit)
{
    const std::lock_guard lock(m_lock);
    edit(Touch(id).object);
}

void Database::Remove(const GUID& id)
{
    const std::lock_guard lock(m_lock);
    Touch(id).removed = true;
}

void Database::Commit()
{
    const std::lock_guard lock(m_lock);
    m_beforeChanges.clear();
}

void Database::Rollback()
{
    const std::lock_guard lock(m_lock);
    for (auto& [index, record] : std::exchange(m_beforeChanges, {}))
        m_records[index] = std::move(record);
}

bool Database::HasUncommittedChanges() const
{
    const std::lock_guard lock(m_lock);
    return !m_beforeChanges.empty();
}

std::vector<StoreObjectDescription> Database::CommittedObjects() const
{
    const std::lock_guard lock(m_lock);
    std::vector<StoreObjectDescription> objects;
    for (std::size_t index = 0; index < m_records.size(); ++index)
    {
        // An object that was edited or removed without a commit is listed as it was before.
        const auto before = m_beforeChanges.find(index);
        const Record& record = before == m_beforeChanges.end() ? m_records[index] : before->second;
        if (record.IsPresent())
            objects.push_back(record.object);
    }
    return objects;
}

void Database::Put(const StoreObjectDescription& object)
{
    const std::lock_guard lock(m_lock);
    // The size is the position that emplace_back fills next. For a known id it is ignored and the
    // old position stays.
    const auto [entry, isNew] = m_index.try_emplace(object.id, m_records.size());
    if (isNew)
        m_records.emplace_back();
    m_records[entry->second] = {object};
    // Without this, a later Rollback would put the older object back over the new one.
    m_beforeChanges.erase(entry->second);
}

void Database::Discover(const std::optional<GUID>& objectClass)
{
    const std::lock_guard lock(m_lock);
    for (Record& record : m_records)
    {
        // The removed flag is left alone, so a removed object stays absent.
        if (!objectClass || IsKindOf(record.object.classId, *objectClass))
            record.object.undiscovered = false;
    }
}

} // namespace standin
