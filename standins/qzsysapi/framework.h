#pragma once

#include "qz/pkw/osdep/bstr_holder.h"
#include "standins/qzsysapi/hardware.h"

namespace standin
{

// A caller's handle on the hardware. All that it has of its own is its registration for notifications.
class Framework : public ISysFramework, public ISysSession, public CountedObject
{
public:
    ~Framework();

    static InterfaceMap<Framework> GetInterfaceMap() noexcept;
    HRESULT QuerySession(REFIID, void** out) noexcept;

    // framework_discovery.cpp
    STDMETHODIMP SetTimeout(const wchar_t* systemPath, UINT32 milliseconds) noexcept override;
    STDMETHODIMP Connect(const wchar_t* systemPath, ISysExpertEnumerator** experts) noexcept override;
    STDMETHODIMP FindItems(const wchar_t* expertPath, ISysItemEnumerator** items) noexcept override;
    STDMETHODIMP RegisterNotifications(const wchar_t* systemPath, IzxSysNotificationHandler* handler,
                                       void* context) noexcept override;
    STDMETHODIMP Resolve(const wchar_t* name, ISysItem** item) noexcept override;
    STDMETHODIMP RefreshItemProperties(ISysItem* item, UINT32 count, const AttributeId* ids,
                                       UINT32 reserved) noexcept override;

    // framework_changes.cpp
    STDMETHODIMP Rename(const wchar_t* itemKey, const wchar_t* name, UINT32 flags, UINT32 reserved1, UINT32 reserved2,
                        BSTR* newKey) noexcept override;
    STDMETHODIMP CreateChangeSet(ISysItem** changes) noexcept override;
    STDMETHODIMP CommitChanges(ISysItem* changes, UINT32 reserved, BOOL hasPassword, BOOL* restart,
                               BSTR* detail) noexcept override;
    STDMETHODIMP DeleteItem(const wchar_t* itemKey, DeleteMode mode, BOOL* refreshWanted,
                            BSTR* detail) noexcept override;

    // framework_commands.cpp
    STDMETHODIMP Reset(const wchar_t* itemKey, DeviceResetMode mode, BOOL* refreshWanted,
                       BSTR* detail) noexcept override;
    STDMETHODIMP SelfTest(const wchar_t* itemKey, SelfTestMode mode, BSTR* detail) noexcept override;
    STDMETHODIMP SelfCalibrate(const wchar_t* itemKey, BSTR* detail) noexcept override;

    // framework_firmware.cpp
    STDMETHODIMP BeginFirmwareOperation(const wchar_t* itemKey, BOOL exclusive, UINT32 imageSize,
                                        BSTR* ticket) noexcept override;
    STDMETHODIMP UpdateFirmwareFromImage(const wchar_t* itemKey, const wchar_t* ticket, UINT32 options,
                                         const wchar_t* imageName, IzxSysBinaryImage* image) noexcept override;
    STDMETHODIMP UpdateFirmware(const wchar_t* itemKey, const wchar_t* ticket, UINT32 options,
                                const wchar_t* version) noexcept override;
    STDMETHODIMP EraseFirmware(const wchar_t* itemKey, const wchar_t* ticket) noexcept override;
    STDMETHODIMP QueryFirmwareStatus(const wchar_t* itemKey, INT32* state, INT32* progress,
                                     BSTR* detail) noexcept override;

private:
    template <class T>
    static void SetOptional(T* out, std::type_identity_t<T> value) noexcept
    {
        if (out)
            *out = value;
    }

    // An empty text gives null.
    static void SetDetail(BSTR* detail, const std::wstring& text)
    {
        if (detail)
            *detail = text.empty() ? nullptr : BstrHolder(text.c_str()).Detach();
    }

    // EnterCall for an operation that has a detail, which it clears.
    template <class... Arguments>
    static void EnterWithDetail(BSTR* detail, std::string_view name, const Arguments&... arguments)
    {
        SetOptional(detail, nullptr);
        const CallVerdict verdict = AskGate(name, arguments...);
        if (verdict.result == S_OK)
            return;
        SetDetail(detail, verdict.detail);
        ThrowHResult(verdict.result);
    }
};

} // namespace standin
