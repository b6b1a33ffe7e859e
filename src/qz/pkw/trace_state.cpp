#include "qz/pkw/trace_state.h"

#include "qz/pkw/osdep/date_time.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/thread_id.h"
#include "qz/pkw/trace.h"

#include <array>
#include <cstdio>

using namespace qz::pkw::osdep;

namespace
{

constexpr std::size_t LineSize = 2048;
constexpr char LowDiskLine[] = "** Available disk space is below the desired threshold. Aborting tracing. **";
constexpr TimeFormat LineTimeFormat{.date = L"%Y%m%d", .time = L"%H%M%S", .fractionDigits = 3};

// The same for the whole life of the process, and different for every process.
NarrowString MakeFileName()
{
    FILETIME created{};
    FILETIME unused{};
    FILETIME local{};
    SYSTEMTIME start{};
    ::GetProcessTimes(::GetCurrentProcess(), &created, &unused, &unused, &unused);
    ::FileTimeToLocalFileTime(&created, &local);
    ::FileTimeToSystemTime(&local, &start);

    std::array<char, MAX_PATH> name{};
    std::snprintf(name.data(), name.size(), "%04d%02d%02d_%02d%02d%02d-%s-%08lX.log", start.wYear, start.wMonth,
                  start.wDay, start.wHour, start.wMinute, start.wSecond, NarrowString(GetExeBaseName()).Data(),
                  ::GetCurrentProcessId());
    return name.data();
}

} // namespace

zxTraceState::zxTraceState() noexcept : m_targets(TraceToDebugger) {}

void zxTraceState::Init(std::uint32_t severity, std::uint32_t targets, const wchar_t* logDirectory,
                        std::int32_t lowDiskThreshold)
{
    m_severity = severity;
    m_targets = targets;
    m_lowDiskThreshold = lowDiskThreshold;
    if (m_mutex)
        return;

    const NarrowString fileName = MakeFileName();
    m_mutex.reset(new (std::nothrow) Mutex(WideString(fileName)));
    if ((targets & TraceToFile) && m_filePath.IsEmpty() && logDirectory)
        SetFilePath(logDirectory, fileName);
}

void zxTraceState::SetFilePath(const wchar_t* logDirectory, const NarrowString& fileName)
{
    const std::wstring_view given(logDirectory);
    NarrowString directory(logDirectory);
    if (!given.ends_with(L'/') && !given.ends_with(L'\\'))
        directory += '/';

    // A path that was cut would name some other file.
    if (directory.Length() + fileName.Length() >= MAX_PATH)
        return;
    m_filePath = directory + fileName;
    m_logDirectory = std::move(directory);
}

void zxTraceState::Shutdown() noexcept
{
    m_file.Reset();
    m_mutex.reset();
}

void zxTraceState::WriteLine(char marker, const char* text, bool withThreadAndTime)
{
    if (!m_mutex)
        return;

    const MutexGuard guard(*m_mutex);
    std::array<char, LineSize> line{};
    std::snprintf(line.data(), line.size(), "%c %s", marker, text);
    zxTraceOutput(line.data());
    if (!withThreadAndTime)
        return;

    std::snprintf(line.data(), line.size(), "  Thread = 0x%s, Time = %s",
                  NarrowString(ThreadId::Current().ToString()).Data(),
                  NarrowString(AbsTimeToString(GetCurrentAbsTime(), LineTimeFormat)).Data());
    zxTraceOutput(line.data());
}

void zxTraceState::zxTraceOutput(const char* text)
{
    if ((m_targets & TraceToFile) && EnsureFileIsOpen())
    {
        if (CheckDiskIsLow())
            text = LowDiskLine;
        const NarrowString line = NarrowString(text) + "\r\n";
        DWORD written = 0;
        ::WriteFile(m_file.Get(), line.Data(), line.Length(), &written, nullptr);
        if (m_lowDisk)
            m_file.Reset();
    }
    if (m_targets & TraceToDebugger)
        ::OutputDebugStringA(text);
    if (m_targets & TraceToStandardOutput)
        std::puts(text);
}

bool zxTraceState::EnsureFileIsOpen()
{
    if (!m_file && !m_filePath.IsEmpty() && !CheckDiskIsLow())
    {
        m_file = AdoptFileHandle(::CreateFileA(m_filePath.Data(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                               GetNamedObjectSecurityAttributes(), OPEN_ALWAYS, FILE_FLAG_WRITE_THROUGH,
                                               nullptr));
    }
    return static_cast<bool>(m_file);
}

bool zxTraceState::CheckDiskIsLow() noexcept
{
    if (!m_lowDisk && m_lowDiskThreshold != 0)
        m_lowDisk = zxTraceFreeDiskBytes(m_logDirectory.Data()) < m_lowDiskThreshold;
    return m_lowDisk;
}
