#include "tests/support/host/host_program.h"
#include "tests/support/paths.h"

#include <gmock/gmock.h>

namespace zx::test
{
namespace
{

using testing::HasSubstr;
using testing::Not;

// A constant that a language lacks would show as its name in braces.
std::string ShowEveryPage()
{
    std::string script;
    for (const char* device : {"Rack", "Voltage Input", "Signal Output", "Thermocouple", "Serial Port", "Sensor Hub",
                               "Probe", "Pocket Meter", "Scope", "Relay Box", "Logger", "Monitor", "Pump"})
    {
        script += std::string("select ") + device + "\nxml\npage\n";
    }

    const std::wstring arguments = L"--script - --system \"" + (SourceDir() / L"sample").native() + L'"';
    const ProgramResult result = HostProgram(BinDir(), arguments, script).Wait();
    EXPECT_EQ(result.status, 0U);
    EXPECT_EQ(result.errors, "");
    for (const char* unresolved : {"caption=\"{", "description=\"{", "placeholder=\"{", "units=\"{", ">{"})
        EXPECT_THAT(result.output, Not(HasSubstr(unresolved)));
    return result.output;
}

TEST(Sample, DescribesEveryDevice)
{
    EXPECT_THAT(ShowEveryPage(), HasSubstr("Air Temperature: 31.4 °C"));
}

TEST(SampleInGerman, DescribesEveryDevice)
{
    const std::string pages = ShowEveryPage();
    EXPECT_THAT(pages, HasSubstr("Lufttemperatur: 31,4 °C"));
    EXPECT_THAT(pages, HasSubstr("Höchstdrehzahl: 1450 U/min"));
}

} // namespace
} // namespace zx::test
