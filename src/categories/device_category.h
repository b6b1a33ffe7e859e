#pragma once

#include "categories/remote_category.h"
#include "devices/manager/device_manager.h"

#include <atomic>

// "Devices and Interfaces": a category that is the device manager of its system, and lists the top-level devices. The
// first enumeration, and the first one after a refresh, starts a pass.
template <class Category>
class CzxDeviceCategoryT : public Category, public CzxDeviceManager
{
public:
    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<CzxDeviceCategoryT> GetInterfaceMap() noexcept;

    using CzxDeviceManager::EnumChildren;

    // Waits for the pass, while window messages flow. S_FALSE and no enumerator when the system is lost.
    STDMETHODIMP EnumChildren(IEnumQZIM** children) noexcept override;
    STDMETHODIMP EnumChildrenAsync(IEnumQZIM** children) noexcept override;
    STDMETHODIMP IsLoadingChildren(BOOL* loading) noexcept override;
    STDMETHODIMP UnregisterFromProvider() noexcept override;

protected:
    explicit CzxDeviceCategoryT(const CategoryIdentity& row) : Category(row) {}

    // The next enumeration starts a pass, which connects anew.
    void StartAfresh(ConnectRetry retry) noexcept;

    virtual bool IsTargetLost() const noexcept = 0;

    void OnRefresh(LPARAM argument) override;
    void OnRefreshPass(bool started) override;

private:
    enum class Listing
    {
        AfterPass,
        AtOnce,
    };

    HRESULT ListDevices(IEnumQZIM** children, Listing listing) noexcept;

    std::atomic<bool> m_firstEnumeration = true;
};

extern template class CzxDeviceCategoryT<CzxZvxCategory>;
extern template class CzxDeviceCategoryT<CzxRemoteCategory>;

class CzxDeviceCategory : public CzxDeviceCategoryT<CzxZvxCategory>
{
public:
    CzxDeviceCategory();

private:
    UINT32 GetTargetGeneration() override { return 0; }
    bool IsTargetAvailable() override { return true; }
    bool IsTargetLost() const noexcept override { return false; }
};

class CzxRemoteDeviceCategory : public CzxDeviceCategoryT<CzxRemoteCategory>
{
public:
    CzxRemoteDeviceCategory();
    ~CzxRemoteDeviceCategory() override;

private:
    void OnInitialized() override;
    void OnRemoteAvailable() override;

    UINT32 GetTargetGeneration() override;
    bool IsTargetAvailable() override { return IsRemoteAvailable(); }
    bool IsTargetLost() const noexcept override { return IsRemoteLost(); }
};
