#include "devices/manager/notification_target.h"

#include "qz/pkw/osdep/sync_object.h"

#include <cstdint>
#include <map>

namespace
{

Hallmere::CqzCS g_lock;
std::map<void*, SysNotificationTarget*> g_targets;
std::uintptr_t g_lastContext = 0;

} // namespace

SysNotificationContext::SysNotificationContext(SysNotificationTarget& target)
{
    const Hallmere::CqzLock lock(g_lock);
    m_context = reinterpret_cast<void*>(++g_lastContext);
    g_targets.emplace(m_context, &target);
}

void SysNotificationContext::Revoke() noexcept
{
    const Hallmere::CqzLock lock(g_lock);
    g_targets.erase(m_context);
}

CqzComPtr<SysNotificationTarget> SysNotificationContext::Resolve(void* context) noexcept
{
    const Hallmere::CqzLock lock(g_lock);
    const auto entry = g_targets.find(context);
    return entry == g_targets.end() ? nullptr : entry->second;
}
