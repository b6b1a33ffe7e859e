// Each errand is errands/NAME.script, run by the release binaries on the sample. NAME.expected holds what it prints,
// followed by the errors of its lines that are meant to fail.

#include "tests/support/host/host_program.h"
#include "tests/support/paths.h"

#include <gmock/gmock.h>

#include <fstream>

namespace fs = std::filesystem;

namespace zx::test
{
namespace
{

using testing::HasSubstr;

// Runs each errand in a temporary working folder, so that files named without a path land there
// and not among the sources.
class Errand : public testing::Test
{
protected:
    Errand() { fs::current_path(m_home.Path().View()); }
    // Leaves the folder before m_home is destroyed, since Windows does not delete a process's
    // current folder.
    ~Errand() override { fs::current_path(BinDir()); }

    // Compares output and errors, joined in that order, with the expected file byte for byte. A
    // missing file reads as empty, so an errand that prints anything then fails.
    static void ExpectItsOutput(const std::string& name)
    {
        const fs::path stem = SourceDir() / "tests/system/errands" / name;
        const std::wstring arguments =
            L"--system \"" + (SourceDir() / "sample").native() + L"\" --script \"" + stem.native() + L".script\"";
        const ProgramResult result = HostProgram(ReleaseBinDir(), arguments).Wait();

        std::ifstream expected(fs::path(stem.native() + L".expected"), std::ios::binary);
        EXPECT_EQ(result.output + result.errors, std::string(std::istreambuf_iterator<char>(expected), {}));
        // Errors that a script provokes on purpose still make the status 1.
        EXPECT_EQ(result.status, result.errors.empty() ? 0U : 1U);
    }

    // The host's working folder.
    TempFolder m_home;
};

using ErrandInGerman = Errand;

TEST_F(Errand, BrowseTheTree)
{
    ExpectItsOutput("browse");
}

TEST_F(Errand, ChangeSettingsAndSave)
{
    ExpectItsOutput("save");
}

TEST_F(Errand, SelfTest)
{
    ExpectItsOutput("self_test");
}

TEST_F(Errand, Rename)
{
    ExpectItsOutput("rename");
}

TEST_F(Errand, UpdateFirmware)
{
    // The relative target lands in m_home, the working folder that the host starts in.
    ASSERT_TRUE(::CopyFileW((SourceDir() / "sample/firmware/2.4.0.bin").c_str(), L"2.4.0.bin", TRUE));
    ExpectItsOutput("firmware");
}

TEST_F(Errand, Delete)
{
    ExpectItsOutput("delete");
}

TEST_F(Errand, LogInToTheRemoteSystemAndSave)
{
    ExpectItsOutput("remote");
}

TEST_F(Errand, WriteTheReport)
{
    ExpectItsOutput("report");

    const std::string page = m_home.Read(L"report.html");
    // The quotes in the device's name must appear as entities in the page.
    for (const char* piece : {"<h2>1: Orvane Voltage Input &quot;Volts&quot;</h2>", "<h3>Calibration</h3>",
                              ">31.4 °C</td>", "<th>Version</th>", "<td>Pellin USB Driver</td>", ">1450 rpm</td>"})
    {
        EXPECT_THAT(page, HasSubstr(piece));
    }
    EXPECT_THAT(page, Not(HasSubstr("could not")));
}

// The alias shares the fixture but gives a suite name of its own, by which a test run can be
// filtered.
TEST_F(ErrandInGerman, ChangeASetting)
{
    ExpectItsOutput("german");
}

} // namespace
} // namespace zx::test
