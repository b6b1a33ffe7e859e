#include "standins/qzsysapi/framework.h"

HRESULT __cdecl qzsysInstantiateFramework2(BOOL forLocalSystem, UINT32 version, IUnknown** framework)
{
    return HostCall([&] {
        auto& result = RequireOut(framework);
        standin::EnterCall("Framework.Instantiate", forLocalSystem, version);
        if (version != SysFrameworkVersion)
            return E_INVALIDARG;

        result = static_cast<ISysFramework*>(CreateComObject<standin::Framework>().Detach());
        return S_OK;
    });
}

// This framework keeps no log but that of its calls.
void __cdecl qzsysInitDiagnosticsByValue(const wchar_t* logFolder, UINT32, UINT32 severity, UINT32 targets, UINT32)
{
    HostCall([&] { standin::EnterCall("Framework.InitDiagnostics", logFolder, severity, targets); });
}
