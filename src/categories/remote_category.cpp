#include "categories/remote_category.h"

#include "framework/identity/qzim_enumerators.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "sdk/command_ids.h"

namespace
{

CQZIM RecordOrEmpty(const QZIM* record)
{
    return record ? CQZIM(*record) : CQZIM();
}

} // namespace

InterfaceMap<CzxRemoteCategory> CzxRemoteCategory::GetInterfaceMap() noexcept
{
    using Entry = InterfaceEntry<CzxRemoteCategory>;
    static constexpr Entry Map[] = {Entry::Simple<IzxParentableItem>(), Entry::Simple<IzxRmBindable>(),
                                    Entry::Chain<CzxZvxCategory>()};
    return Map;
}

CommandTable<CzxRemoteCategory> CzxRemoteCategory::GetCommandTable() noexcept
{
    static constexpr ZvxCmdEntry<CzxRemoteCategory> Table[] = {
        {.command = CommandGuid::CreateNew, .updateState = &CzxRemoteCategory::OnUpdateCreateNew},
    };
    return Table;
}

HRESULT CzxRemoteCategory::SetParent(const QZIM* parent) noexcept
{
    return HostCall([&] {
        const Hallmere::CqzLock lock(m_parentLock);
        m_parent = RecordOrEmpty(parent);
    });
}

HRESULT CzxRemoteCategory::RemoveParent(const QZIM* parent) noexcept
{
    return HostCall([&] {
        const Hallmere::CqzLock lock(m_parentLock);
        if (m_parent != RecordOrEmpty(parent))
            return S_FALSE;

        m_parent = CQZIM();
        return S_OK;
    });
}

HRESULT CzxRemoteCategory::EnumParents(IEnumQZIM** parents) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(parents);
        const Hallmere::CqzLock lock(m_parentLock);
        result = CreateSingleQZIMEnum(m_parent).Detach();
    });
}

HRESULT CzxRemoteCategory::GetDisplayChildrenAsObjects(IUnknown*** objects, UINT32* count) noexcept
{
    return HostCall([&] {
        RequireOut(objects);
        RequireOut(count);
        return IsRemoteLost() ? S_OK : CzxZvxCategory::GetDisplayChildrenAsObjects(objects, count);
    });
}

INT32 CzxRemoteCategory::QueryConnectionState(bool allowCached) const noexcept
{
    const auto remote = GetRemoteObject();
    INT32 state = ConnectionState::Undetermined;
    const bool known = remote && SUCCEEDED(remote->GetConnectionState(allowCached, 0, TRUE, &state));
    return known ? state : ConnectionState::Undetermined;
}

bool CzxRemoteCategory::IsRemoteLost() const noexcept
{
    return QueryConnectionState(true) <= ConnectionState::Lost;
}

bool CzxRemoteCategory::IsRemoteAvailable() const noexcept
{
    return QueryConnectionState(true) >= ConnectionState::Available;
}

// The first listing, and the first after a refresh, make the host try the connection.
HRESULT CzxRemoteCategory::CheckTargetAvailable()
{
    return QueryConnectionState(HaveExpertsRun()) >= ConnectionState::Available ? S_OK : E_FAIL;
}

WideString CzxRemoteCategory::GetTargetSystem()
{
    BstrHolder name;
    if (const auto remote = GetRemoteObject())
        ThrowIfFailed(remote->GetName(name.Put()));

    // The empty name means the local system, whose objects and devices would then show under the remote one.
    if (name.View().empty())
        ThrowHResult(E_FAIL);
    return BstrToWideString(name);
}

void CzxRemoteCategory::OnChildrenListed(IEnumQZIM& children)
{
    BindItems(children);
}

void CzxRemoteCategory::OnUpdateCreateNew(CommandState& state)
{
    EnableCommand(state, IsRemoteAvailable());
}
