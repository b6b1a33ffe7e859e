#pragma once

#include "qz/pkw/osdep/named_object.h"

#include <atomic>
#include <memory>

// The settings and the file of a trace. The functions of trace.h work on the one instance of the process.
class zxTraceState
{
public:
    zxTraceState() noexcept;

    void Init(std::uint32_t severity, std::uint32_t targets, const wchar_t* logDirectory,
              std::int32_t lowDiskThreshold);
    void Shutdown() noexcept;

    std::uint32_t Severity() const noexcept { return m_severity; }

    // Empty when there is no trace file.
    const NarrowString& FilePath() const noexcept { return m_filePath; }

    void WriteLine(char marker, const char* text, bool withThreadAndTime);

private:
    void SetFilePath(const wchar_t* logDirectory, const NarrowString& fileName);
    void zxTraceOutput(const char* text);
    bool EnsureFileIsOpen();
    bool CheckDiskIsLow() noexcept;

    std::atomic<std::uint32_t> m_severity = 0;
    std::uint32_t m_targets;
    std::int32_t m_lowDiskThreshold = 0;
    NarrowString m_logDirectory;
    NarrowString m_filePath;

    // Exists while tracing is set up, and guards the members that follow.
    std::unique_ptr<qz::pkw::osdep::Mutex> m_mutex;
    qz::pkw::osdep::UniqueHandle m_file;
    bool m_lowDisk = false; // ends the file for good
};
