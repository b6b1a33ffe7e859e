#pragma once

#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/trace.h"

// Runs body(context). A structured exception in it goes to WriteCrashSummary and becomes E_UNEXPECTED.
HRESULT RunGuarded(const Hallmere::IStringObjectA& record, HRESULT (*body)(void*) noexcept, void* context) noexcept;

// A TracedCall into code that the module does not control, which may crash:
//
//     return GuardedCall("CzxDeviceUI::GetIcon", {{"plugin", name}, {"type", type}}, {TraceOut("*pIcon", icon)},
//                        [&] { return plugin->GetIcon(type, icon); });
//
// A crash runs no destructors, so the call should own nothing itself.
template <class Call>
HRESULT GuardedCall(const char* function, TraceArguments inputs, TraceArguments outputs, Call call)
{
    return TracedCall(function, inputs, outputs, [&](const zxTracerX& record) {
        const auto body = [](void* context) noexcept { return HostCall(*static_cast<Call*>(context)); };
        return RunGuarded(record, body, &call);
    });
}
