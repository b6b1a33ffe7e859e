#pragma once

#include "qz/pkw/osdep/event.h"
#include "qz/pkw/osdep/sync_object.h"
#include "qz/pkw/string.h"

// What the whole module shares. Everything here may be called from any thread.

// Guards the default provider and the provider list. Nothing calls out while it is held.
Hallmere::CqzCS& GetModuleLock() noexcept;

// Manual reset. Set for good when the host prepares to exit; waits and jobs that see it end with E_ABORT.
qz::pkw::osdep::Event& GetShutdownEvent();
bool IsShuttingDown();

// The language of the UIXML documents, chosen with the satellite resources: "en", "de", "fr", "ja", "ko" or "zh-CN".
WideString GetUixmlLocale();
void SetUixmlLocale(const WideString& locale);

// The text stays valid until the module is unloaded.
const wchar_t* GetModuleHelpFilePath();

// The host's to use; the module only keeps it.
UINT32 GetModuleValue() noexcept;
void SetModuleValue(UINT32 value) noexcept;
