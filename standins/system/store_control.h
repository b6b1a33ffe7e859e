#pragma once

#include "standins/system/call_gate.h"
#include "standins/system/system_description.h"

namespace standin
{

// The databases behind zxs.dll, one for each system. Any thread may use it.
class StoreControl
{
public:
    // Replaces every database. The gate must last as long as the process.
    virtual void Load(const SystemDescription& system, CallGate& gate) noexcept = 0;
    virtual void Unload() noexcept = 0;

    // Adds an object, or replaces the one with its id, as if committed. False when there is no such system.
    virtual bool Put(const StoreObjectDescription& object, const std::wstring& system = {}) noexcept = 0;

    // As committed.
    virtual std::vector<StoreObjectDescription> Objects(const std::wstring& system = {}) noexcept = 0;
    virtual bool HasUncommittedChanges(const std::wstring& system = {}) noexcept = 0;

    // Opens the store for the host itself, past the gate; later calls on it pass the gate. Null when there is no such
    // system.
    virtual void Open(const std::wstring& system, IzxsConfiguration** configuration) noexcept = 0;

    // Calls of zxsInitialize less those of zxsFinalize.
    virtual int Initializations() noexcept = 0;
    virtual std::size_t LiveObjects() noexcept = 0;

protected:
    ~StoreControl() = default;
};

} // namespace standin

// Exported by zxs.dll.
extern "C" standin::StoreControl* __cdecl zxsGetStandinControl();
