#pragma once

#include "qz/pkw/string.h"
#include "sdk/qzim.h"

#include <span>
#include <string_view>

void InitQZIM(QZIM& record) noexcept;

// Frees what the record holds and initialises it again.
void ClearQZIM(QZIM& record) noexcept;

// A deep copy into an initialised record. Throws std::bad_alloc and leaves the destination as it was.
void CopyQZIM(QZIM& destination, const QZIM& source);

// -1, 0 or 1: by type, instance, system name (exactly; null is empty) and number. The further GUIDs do not count.
int CompareQZIM(const QZIM& a, const QZIM& b) noexcept;

// "QZIM::52~~system~~instance~~number~~type", then the further GUIDs. A field that is not set stays empty.
WideString QZIMToString(const QZIM& record);

// Empty for the local system.
std::wstring_view GetSystemName(const QZIM& record) noexcept;

// False for null, for an empty name, and for the loopback address unless it leads on to a real-time target.
bool IsRemoteSystemName(const wchar_t* name) noexcept;

// Stores a remote system's name in the record; a local name leaves the record as it is.
HRESULT SetQZIMHost(const wchar_t* name, QZIM& record) noexcept;

// Replaces the record's further GUIDs. Throws std::bad_alloc.
void SetQZIMGuids(QZIM& record, std::span<const GUID> guids);

struct QZIMLess
{
    bool operator()(const QZIM& a, const QZIM& b) const noexcept { return CompareQZIM(a, b) < 0; }
};

// Owns a QZIM.
class CQZIM : public QZIM
{
public:
    CQZIM() noexcept { InitQZIM(*this); }
    CQZIM(const GUID& itemType, const GUID& itemInstance, const wchar_t* system = nullptr);
    CQZIM(const QZIM& other) : CQZIM() { CopyQZIM(*this, other); }
    CQZIM(const CQZIM& other) : CQZIM(static_cast<const QZIM&>(other)) {}
    CQZIM(CQZIM&& other) noexcept : QZIM(other.Detach()) {}
    ~CQZIM() { ClearQZIM(*this); }

    CQZIM& operator=(CQZIM other) noexcept;
    bool operator==(const CQZIM& other) const noexcept { return CompareQZIM(*this, other) == 0; }

    // Hands what the record holds to the caller.
    [[nodiscard]] QZIM Detach() noexcept;
};

static_assert(sizeof(CQZIM) == sizeof(QZIM));
