#pragma once

#include "sdk/interface.h"

struct ISysFramework;

// Any negative state means lost, any positive one available.
namespace ConnectionState
{
inline constexpr INT32 Lost = -1;
inline constexpr INT32 Undetermined = 0;
inline constexpr INT32 Available = 1;
} // namespace ConnectionState

namespace RemoteEvent
{
inline constexpr INT32 ConnectionChanged = 4; // the value is the new state
}

namespace Permission
{
inline constexpr wchar_t GetSystemConfiguration[] = L"GetSystemConfiguration";
inline constexpr wchar_t SetSystemConfiguration[] = L"SetSystemConfiguration";
inline constexpr wchar_t FirmwareUpdate[] = L"FirmwareUpdate";
} // namespace Permission

// Called on any thread.
ZX_INTERFACE(IzxRemoteObserver, IUnknown, "{45973D4A-6891-4428-B0CB-29BF5D294644}")
{
    STDMETHOD(OnRemoteNotice)(UINT32 notice) noexcept = 0;
    STDMETHOD(OnRemoteEvent)(INT32 kind, INT32 value, UINT32 reserved) noexcept = 0;
};

// The host's connection to a remote system.
ZX_INTERFACE(IzxRemoteObject, IUnknown, "{0F6A3D87-C259-4E1B-87D0-B4E95A21C673}")
{
    STDMETHOD(GetConnectionState)(BOOL allowCached, UINT32 reserved, BOOL quietly, INT32* state) noexcept = 0;
    STDMETHOD(Advise)(IzxRemoteObserver* observer) noexcept = 0;
    STDMETHOD(Unadvise)(IzxRemoteObserver* observer) noexcept = 0;
    STDMETHOD(GetName)(BSTR* name) noexcept = 0;
};

// Answered by the remote object.
ZX_INTERFACE(IzxRemoteGeneration, IUnknown, "{5649749D-52DC-4C29-9F89-597FEA03A393}")
{
    // Changes whenever the connection is renewed.
    STDMETHOD(GetGeneration)(UINT32* generation) noexcept = 0;
};

// Answered by the remote object; only handed back to the host.
ZX_INTERFACE(IzxRemoteSystem, IUnknown, "{7C9025E9-1C92-4289-AFB0-809D8208E891}")
{
};

ZX_INTERFACE(IzxRmBindable, IUnknown, "{5736ADE7-EB18-4774-891A-15C50460C57E}")
{
    STDMETHOD(Bind)(IzxRemoteObject* remote) noexcept = 0;
    STDMETHOD(GetRemoteInterface)(IzxRemoteSystem** system) noexcept = 0;
};

// Answered for a device by the host's object that aggregates it, and for the local system by the root category.
ZX_INTERFACE(IzxRemoteDeviceHelper, IUnknown, "{2F62616D-40E9-45D3-8685-6495A5D0AC30}")
{
    // S_OK: logged in. E_ABORT: cancelled. E_NOTIMPL: there is no login.
    STDMETHOD(LoginToSystem)(const wchar_t* address, ISysFramework* framework) noexcept = 0;
    STDMETHOD(PromptRestart)(BOOL ask, const wchar_t* details, ISysFramework* framework) noexcept = 0;
    // The user's permissions, each followed by a line feed. E_NOTIMPL: the system enforces none.
    STDMETHOD(GetSupportedFunctions)(BSTR* permissions) noexcept = 0;
};

ZX_INTERFACE(IzxHostLogin, IUnknown, "{CCFE04CE-9FA1-427A-AC4C-AB5EA6D45804}")
{
    STDMETHOD(GetLoginTarget)(BSTR* address) noexcept = 0;
    // Either out may be null.
    STDMETHOD(GetLoginValues)(INT32* presence, INT32* loginValue) noexcept = 0;
};

// Exported by zxRmCfg.dll.
extern "C" HRESULT __cdecl zxrcGetSystemWebServerPort(const char* address, UINT16* port, BSTR* scheme);
