/*
 * Gives framework tests a host that serves item classes chosen by the test. A test calls StartWith
 * with its registration table; the host then loads a provider whose registry is built from that
 * table, and Get finds an item inside its host node. StartWith has to come first, since Provider
 * and Get rely on the running module.
 */
#pragma once

#include "framework/registry/item_info_registry.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "tests/support/host/host_test.h"

namespace zx::test
{

// The last byte is fixed at 1, so even number 0 gives a GUID other than GUID_NULL, and different
// numbers give different GUIDs.
constexpr GUID NumberedGuid(unsigned long number) noexcept
{
    return {number, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
}

// The framework's provider base in the host, serving the test's own item classes.
class FrameworkTest : public HostTest
{
protected:
    void StartWith(std::span<const CzxpBindableItemInfo> registrations, std::string_view json = "{}")
    {
        // Must be set before the module starts, because the provider reads it while it is being
        // constructed. The lambda below is passed as a plain function and cannot capture, hence
        // the static. The span does not own the table, so the table must outlive the host's use of
        // it.
        s_registrations = registrations;
        m_startsLocator = false;
        Install(json);
        StartModule([](const void*, IzxProvider** provider) __stdcall->HRESULT {
            *provider = CreateComObject<TableProvider>().Detach();
            return S_OK;
        });
    }

    CzxProvider& Provider() { return static_cast<CzxProvider&>(Host().Provider()); }

    // The item UI inside the host's node, which the host keeps until the test ends.
    template <class T = CzxItemUI>
    T& Get(const GUID& type, const GUID& instance, const wchar_t* system = nullptr)
    {
        // The cast throws std::bad_cast if the registered class is not a T, so a wrong table fails
        // the test at this point.
        return dynamic_cast<T&>(Require(Provider().FindBoundObject(CQZIM(type, instance, system)).Get()));
    }

private:
    class TableProvider : public CzxProvider
    {
        HRESULT OnCreateItemUI(const QZIM& item, IUnknown* outer, IUnknown*& itemUI) override
        {
            return m_registry.CreateRegisteredItemUI(item, outer, itemUI, *this);
        }

        HRESULT OnCreateItemUIEx(const QZIM& item, IUnknown* object, UINT32 index, IUnknown* outer,
                                 IUnknown*& itemUI) override
        {
            return m_registry.CreateRegisteredItemUIEx(item, object, index, outer, itemUI, *this);
        }

        const ItemInfoRegistry m_registry{s_registrations};
    };

    static inline std::span<const CzxpBindableItemInfo> s_registrations;
};

} // namespace zx::test
