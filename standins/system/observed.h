#pragma once

#include "framework/com/com_object.h"
#include "standins/system/call_gate.h"

#include <atomic>
#include <string>

// How a stand-in library lets itself be watched. Each library has its own copy of the variables.
namespace standin
{

inline std::atomic<CallGate*> activeGate = nullptr;
inline std::atomic<std::size_t> liveObjects = 0;

// The root of every COM object that the library hands out.
class CountedObject : public CQZComRoot
{
protected:
    CountedObject() noexcept { ++liveObjects; }
    ~CountedObject() { --liveObjects; }
};

inline std::wstring ArgumentText(const wchar_t* text)
{
    return text ? text : L"";
}

inline std::wstring ArgumentText(std::wstring text)
{
    return text;
}

template <class Number>
    requires std::is_integral_v<Number> || std::is_enum_v<Number>
std::wstring ArgumentText(Number number)
{
    return std::to_wstring(static_cast<long long>(number));
}

template <class... Arguments>
CallVerdict AskGate(std::string_view name, const Arguments&... arguments)
{
    std::wstring text;
    ((text += L' ' + ArgumentText(arguments)), ...);
    CallGate* gate = activeGate;
    return gate ? gate->Enter(name, text.erase(0, 1)) : CallVerdict();
}

// The first step of an operation, inside its barrier. Throws the result that the gate gives in the operation's place.
template <class... Arguments>
void EnterCall(std::string_view name, const Arguments&... arguments)
{
    if (const HRESULT result = AskGate(name, arguments...).result; result != S_OK)
        ThrowHResult(result);
}

// The barrier of a small call. A refused call leaves its outs as they were.
template <class Body>
HRESULT QuietCall(std::string_view name, Body&& body) noexcept
{
    CallGate* gate = activeGate;
    const HRESULT result = gate ? gate->EnterQuietly(name) : S_OK;
    return result == S_OK ? HostCall(body) : result;
}

} // namespace standin
