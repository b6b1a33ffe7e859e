#pragma once

#include "qz/pkw/osdep/unique_handle.h"
#include "standins/machine/temp_folder.h"

#include <filesystem>
#include <vector>

namespace zx::test
{

struct ProgramResult
{
    DWORD status;
    std::string output;
    std::string errors;
};

// A running qzzvx.exe. One that has not ended by the time this is destroyed is terminated.
class HostProgram : qz::pkw::Noncopyable
{
public:
    // From the folder of the binaries: BinDir() or ReleaseBinDir().
    HostProgram(const std::filesystem::path& binaries, const std::wstring& arguments, std::string_view input = {});
    ~HostProgram();

    // Null until the window shows.
    HWND MainWindow() const;

    // Its visible top-level windows and where its keyboard input goes, to tell a question that nobody answers, or a
    // keystroke that went astray, from a program that hangs.
    std::string DescribeWindows() const;

    // Throws when the program does not end.
    ProgramResult Wait() const;

private:
    std::vector<HWND> VisibleWindows() const;

    TempFolder m_streams;
    qz::pkw::osdep::UniqueHandle m_process;
};

} // namespace zx::test
