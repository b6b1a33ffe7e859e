#pragma once

#include "categories/category.h"
#include "framework/remote/remote_bindable.h"

// A category of a remote system. The host names its parent and binds it to its connection; the category then lists the
// objects of that system's store for as long as the system can be reached.
class CzxRemoteCategory : public IzxParentableItem,
                          public WithCommandTable<CzxRemoteCategory, CzxZvxCategory>,
                          public CzxRmBindable
{
public:
    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<CzxRemoteCategory> GetInterfaceMap() noexcept;
    static CommandTable<CzxRemoteCategory> GetCommandTable() noexcept;

    STDMETHODIMP SetParent(const QZIM* parent) noexcept override;
    STDMETHODIMP RemoveParent(const QZIM* parent) noexcept override;
    STDMETHODIMP EnumParents(IEnumQZIM** parents) noexcept override;
    STDMETHODIMP GetDisplayChildrenAsObjects(IUnknown*** objects, UINT32* count) noexcept override;

protected:
    explicit CzxRemoteCategory(const CategoryIdentity& row) : WithCommandTable(row) {}

    // These ask the connection, from any thread. Without one, the system is neither lost nor available.
    bool IsRemoteLost() const noexcept;
    bool IsRemoteAvailable() const noexcept;

    HRESULT CheckTargetAvailable() override;
    WideString GetTargetSystem() override; // throws when there is no connection that can name its system
    void OnChildrenListed(IEnumQZIM& children) override;

private:
    INT32 QueryConnectionState(bool allowCached) const noexcept;
    void OnUpdateCreateNew(CommandState& state);

    Hallmere::CqzCS m_parentLock;
    CQZIM m_parent;
};
