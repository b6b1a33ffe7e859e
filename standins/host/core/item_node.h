#pragma once

#include "framework/com/com_object.h"
#include "framework/identity/qzim.h"
#include "sdk/host.h"
#include "sdk/item_ui.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin
{

using Objects = std::vector<CqzComPtr<IUnknown>>;

// The host's object for one item. It aggregates the item UI, and answers what that does not know through its services.
// Any thread may use it.
class ItemNode final : public IzxHostNode, CQZComRoot
{
public:
    explicit ItemNode(const QZIM& id);

    // Of the whole process.
    static std::size_t LiveCount() noexcept;

    const CQZIM& Id() const noexcept { return m_id; }

    // Never null, once the directory has handed the node out.
    CqzComPtr<IzxItemUI> ItemUI() noexcept { return Query<IzxItemUI>(this); }

    // Each answers nothing when the item UI fails.
    std::wstring Name();
    UINT32 Flags();
    bool HasUnsavedChanges();

    // The text that a rename starts from. No value for an item that takes no new name.
    std::optional<std::wstring> InitialRenameName();

    Objects Plugins() const;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept override;
    STDMETHODIMP_(ULONG) AddRef() noexcept override { return InternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() noexcept override;

    STDMETHODIMP GetItemObject(IUnknown** item) noexcept override;
    STDMETHODIMP EnumPlugins(IEnumUnknown** plugins) noexcept override;

private:
    friend class ItemDirectory;

    ~ItemNode();
    void SetPlugins(Objects plugins);
    void SetServices(Objects services);

    const CQZIM m_id;
    CqzComPtr<IUnknown> m_inner; // the item UI's non-delegating IUnknown

    mutable std::mutex m_lock; // guards the rest
    Objects m_plugins;
    Objects m_services;
};

using NodePtr = CqzComPtr<ItemNode>;

CqzComPtr<IEnumUnknown> EnumerateObjects(Objects objects);

// Takes over an array in task memory, with the references in it.
Objects AdoptObjects(IUnknown** array, UINT32 count);

} // namespace standin
