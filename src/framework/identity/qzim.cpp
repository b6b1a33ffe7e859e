#include "framework/identity/qzim.h"

#include "framework/com/guid_order.h"
#include "qz/pkw/guid.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/task_memory.h"

#include <string>
#include <utility>

namespace
{

constexpr std::wstring_view Loopback = L"127.0.0.1";
constexpr std::wstring_view LoopbackTarget = L"127.0.0.1::RT::";
constexpr std::wstring_view Separator = L"~~";

void StoreSystemName(QZIM& record, const wchar_t* name)
{
    BstrHolder copy(name && *name ? name : nullptr);
    ::SysFreeString(std::exchange(record.systemName, copy.Detach()));
}

WideString GuidOrNothing(const GUID& guid)
{
    return guid == GUID_NULL ? WideString() : qz::pkw::GuidToString(guid);
}

} // namespace

void InitQZIM(QZIM& record) noexcept
{
    record = {};
    record.cbSize = sizeof(QZIM);
}

void ClearQZIM(QZIM& record) noexcept
{
    ::SysFreeString(record.systemName);
    qz::pkw::DllFree(record.guids);
    InitQZIM(record);
}

void CopyQZIM(QZIM& destination, const QZIM& source)
{
    CQZIM copy(source.type, source.instance, source.systemName);
    copy.number = source.number;
    copy.cbSize = destination.cbSize;
    SetQZIMGuids(copy, {source.guids, source.guidCount});
    std::swap<QZIM>(destination, copy);
}

int CompareQZIM(const QZIM& a, const QZIM& b) noexcept
{
    std::strong_ordering order = CompareGuids(a.type, b.type);
    if (std::is_eq(order))
        order = CompareGuids(a.instance, b.instance);
    if (std::is_eq(order))
        order = std::pair(GetSystemName(a), a.number) <=> std::pair(GetSystemName(b), b.number);
    return int{std::is_gt(order)} - int{std::is_lt(order)};
}

WideString QZIMToString(const QZIM& record)
{
    WideString text = L"QZIM::";
    text.Append(std::to_wstring(sizeof(QZIM)));
    text.Append(Separator).Append(GetSystemName(record));
    text.Append(Separator).Append(GuidOrNothing(record.instance));
    text.Append(Separator).Append(record.number == 0 ? std::wstring() : std::to_wstring(record.number));
    text.Append(Separator).Append(GuidOrNothing(record.type));
    for (const GUID& guid : std::span(record.guids, record.guidCount))
        text.Append(Separator).Append(qz::pkw::GuidToString(guid));
    return text;
}

std::wstring_view GetSystemName(const QZIM& record) noexcept
{
    return record.systemName ? record.systemName : L"";
}

bool IsRemoteSystemName(const wchar_t* name) noexcept
{
    const std::wstring_view text = name ? name : L"";
    return !text.empty() && (text.find(Loopback) == text.npos || text.find(LoopbackTarget) != text.npos);
}

HRESULT SetQZIMHost(const wchar_t* name, QZIM& record) noexcept
{
    return HostCall([&] {
        if (IsRemoteSystemName(name))
            StoreSystemName(record, name);
    });
}

void SetQZIMGuids(QZIM& record, std::span<const GUID> guids)
{
    TaskMemPtr<GUID> copy = CopyToTaskArray(guids);
    qz::pkw::DllFree(std::exchange(record.guids, copy.Detach()));
    record.guidCount = guids.size();
}

CQZIM::CQZIM(const GUID& itemType, const GUID& itemInstance, const wchar_t* system) : CQZIM()
{
    type = itemType;
    instance = itemInstance;
    StoreSystemName(*this, system);
}

CQZIM& CQZIM::operator=(CQZIM other) noexcept
{
    std::swap<QZIM>(*this, other);
    return *this;
}

QZIM CQZIM::Detach() noexcept
{
    const QZIM record = *this;
    InitQZIM(*this);
    return record;
}
