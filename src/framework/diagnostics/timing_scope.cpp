#include "framework/diagnostics/timing_scope.h"

#include "framework/diagnostics/timing_monitor.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/performance_counter.h"
#include "qz/pkw/osdep/reg_key.h"
#include "sdk/host_registry.h"
#include "sysitem/xml_escape.h"

namespace osdep = qz::pkw::osdep;

namespace
{

std::string Attribute(const char* name, std::string_view value)
{
    const NarrowString escaped(XmlEscape(WideString(NarrowString(value))));
    return std::string(" ") + name + "=\"" + escaped.Data() + '"';
}

std::uint64_t NowMicroseconds()
{
    return osdep::CallQPC().Read(std::chrono::microseconds(1));
}

bool ReadTimingSwitch() noexcept
{
    std::uint32_t value = 0;
    HostCall(
        [&] { value = osdep::RegKey(osdep::RegRoot::LocalMachine, HostRegistryKey).GetDword(L"EnableTiming", 0); });
    return value == 1;
}

} // namespace

CzxTimingScope::CzxTimingScope(std::string_view function, std::string_view component,
                               std::string_view description) noexcept
{
    if (!IsTimingEnabled())
        return;
    HostCall([&] {
        m_openingRecord = "<Timing" + Attribute("function", function) + Attribute("component", component) +
                          Attribute("description", description) + ">\n";
    });
    Start();
}

void CzxTimingScope::Start() noexcept
{
    if (m_startMicroseconds || m_openingRecord.empty())
        return;
    Emit(m_openingRecord);
    HostCall([&] { m_startMicroseconds = NowMicroseconds(); });
}

void CzxTimingScope::Stop(Report report) noexcept
{
    if (!m_startMicroseconds)
        return;
    HostCall([&] {
        m_totalMicroseconds += NowMicroseconds() - *m_startMicroseconds;
        m_startMicroseconds.reset();
        if (report == Report::No)
            return;

        // The monitor expects one decimal, after a point in every locale.
        Emit("<Time>" + std::to_string(m_totalMicroseconds) + ".0</Time>\n");
        Emit("</Timing>\n");
    });
}

bool CzxTimingScope::IsTimingEnabled() noexcept
{
    static const bool enabled = ReadTimingSwitch();
    return enabled;
}

void CzxTimingScope::Emit(std::string_view text) noexcept
{
    if (text.empty() || !IsTimingEnabled())
        return;

    static TimingMonitor monitor;
    HostCall([&] {
        monitor.Send("timer " + std::to_string(::GetCurrentProcessId()) + ' ' + std::to_string(::GetCurrentThreadId()) +
                     ' ' + std::string(text));
    });
}
