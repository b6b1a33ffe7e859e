#pragma once

#include "devices/dialogs/device_dialog.h"
#include "sdk/sys_framework.h"

// Each Mode is what was selected when the user pressed OK.

class CzxResetModeDlg : public CzxDeviceDlg
{
public:
    explicit CzxResetModeDlg(WideString deviceName);

    DeviceResetMode Mode() const noexcept { return m_mode; }

private:
    void OnInitDialog() override;
    void OnOk() override;

    DeviceResetMode m_mode = DeviceResetMode::Hardware;
};

class CzxSelfTestModeDlg : public CzxDeviceDlg
{
public:
    // The offered modes are the value of attr::SelfTestModes. The basic test is always offered.
    CzxSelfTestModeDlg(WideString deviceName, UINT32 offeredModes);

    SelfTestMode Mode() const noexcept { return m_mode; }

private:
    void OnInitDialog() override;
    void OnOk() override;

    bool Offers(SelfTestMode mode) const noexcept;
    void RemoveMode(UINT button, UINT hint, UINT hintAbove, std::initializer_list<UINT> controlsBelow) noexcept;

    UINT32 m_offeredModes;
    SelfTestMode m_mode = SelfTestMode::Basic;
};

// Whether the items that depend on a device are deleted with it.
class CzxDeleteDepsDlg : public CzxDeviceDlg
{
public:
    explicit CzxDeleteDepsDlg(WideString deviceName);

    DeleteMode Mode() const noexcept { return m_mode; }

private:
    void OnInitDialog() override;
    void OnOk() override;

    DeleteMode m_mode = DeleteMode::KeepDependents;
};
