/*
 * Covers the process helpers against the running system: language choice, localized file names,
 * module paths, the system's display name, launching a program and waiting with a message pump.
 * Most tests feed fixed values and compare the results. The last two start a real process and use
 * real events and the thread's message queue, so the order of their steps matters.
 */
#include "framework/process/launch_process.h"
#include "framework/process/message_pump.h"
#include "framework/process/module_paths.h"
#include "framework/process/os_name.h"
#include "framework/process/ui_language.h"
#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/event.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/path.h"
#include "standins/host/core/ui_thread.h"

#include <gmock/gmock.h>

namespace osdep = qz::pkw::osdep;

TEST(ProcessSupport, ChoosesTheSupportedLanguageOfALocale)
{
    // Each row holds a locale, the language chosen for it and its file code. Swiss German 0x0807
    // becomes 0x0407 with DEU, and a sort order such as the one in 0x10407 is kept. Unsupported
    // locales, including 0x0C04, become English 0x0409, whose code is empty.
    const std::tuple<LCID, LCID, const wchar_t*> cases[] = {
        {0x0807, 0x0407, L"DEU"}, {0x10407, 0x10407, L"DEU"}, {0x0C0C, 0x040C, L"FRA"}, {0x0810, 0x0410, L"ITA"},
        {0x0411, 0x0411, L"JPN"}, {0x0412, 0x0412, L"KOR"},   {0x0804, 0x0804, L"CHS"}, {0x0404, 0x0404, L"CHT"},
        {0x0C04, 0x0409, L""},    {0x0809, 0x0409, L""},      {0x0419, 0x0409, L""},
    };
    for (const auto& [locale, language, expectedCode] : cases)
    {
        // Starts with a value, so that the rows with an empty code prove that the old one is
        // overwritten.
        WideString code = L"stale";
        EXPECT_EQ(GetSupportedUiLanguage(locale, &code), language);
        EXPECT_STREQ(code.Data(), expectedCode);
    }
}

TEST(ProcessSupport, LocalizesAFileName)
{
    const auto localize = [](const wchar_t* base, LCID language) {
        WideString name;
        const HRESULT result = GetLocalizedFileName(L"zxcat.zxx", base, name, language);
        return std::pair(result, std::wstring(name));
    };
    // The code goes between the name and the extension, and the folder of the base name is kept.
    // Without a base the default name is used, and English returns that default unchanged.
    EXPECT_THAT(localize(L"v1.0\\zxcat.dll", 0x0411), testing::Pair(S_OK, L"v1.0\\zxcatJPN.dll"));
    EXPECT_THAT(localize(nullptr, 0x0407), testing::Pair(S_OK, L"zxcatDEU.zxx"));
    EXPECT_THAT(localize(L"zxcat.dll", 0x0409), testing::Pair(S_OK, L"zxcat.zxx"));
    // Only exact language ids are accepted here: 0x0C07 is German too, but it fails and leaves the
    // default name.
    EXPECT_THAT(localize(L"zxcat.dll", 0x0C07), testing::Pair(E_FAIL, L"zxcat.zxx"));
    // Without an extension there is no place to insert the code.
    EXPECT_THROW(localize(L"zxcat", 0x040C), qz::pkw::exception::OutOfRange2);
}

TEST(ProcessSupport, FindsFilesBesideAModule)
{
    WideString file = osdep::GetFileName(osdep::GetExePath());
    // The argument is both input and output: a bare name goes in and the full path comes out. A
    // null module stands for the running program.
    EXPECT_EQ(GetModuleFilePath(nullptr, file, MustExist::Yes), S_OK);
    EXPECT_STREQ(file.Data(), osdep::GetExePath().Data());
    EXPECT_EQ(GetModuleFilePath(nullptr, file = L"absent.dll", MustExist::Yes), E_FAIL);
    EXPECT_EQ(GetModuleFilePath(nullptr, file = L"absent.dll", MustExist::No), S_OK);
}

TEST(ProcessSupport, NamesTheOperatingSystem)
{
    const auto name = [](DWORD major, DWORD minor, BYTE type, WORD suites, OsDetails details = OsDetails::No) {
        // The service pack text and build 7601 show up only when details are asked for, where
        // version 10.0 is written as 10.00.7601.
        const OSVERSIONINFOEXW version{0, major, minor, 7601, VER_PLATFORM_WIN32_NT, L"SP1", 0, 0, suites, type};
        return std::wstring(GetOsDisplayName(version, details));
    };
    EXPECT_EQ(name(10, 0, VER_NT_WORKSTATION, 0, OsDetails::Yes), L"Windows 10 Professional SP1 (10.00.7601)");
    EXPECT_EQ(name(6, 1, VER_NT_WORKSTATION, VER_SUITE_PERSONAL), L"Windows 7 Home Edition");
    // When both suites are set, Datacenter wins over Enterprise.
    EXPECT_EQ(name(6, 3, VER_NT_SERVER, VER_SUITE_ENTERPRISE | VER_SUITE_DATACENTER),
              L"Windows Server 2012 R2 Datacenter Edition");
    // No product name is given for version 5.2, so only the edition remains after "Windows".
    EXPECT_EQ(name(5, 2, VER_NT_DOMAIN_CONTROLLER, 0), L"Windows Standard Edition");
    EXPECT_STREQ(GetOsDisplayName({}, OsDetails::Yes).Data(), L"Unknown/unsupported operating system");
}

TEST(ProcessSupport, LaunchesAProgramAndWaitsForIt)
{
    EXPECT_FALSE(LaunchProcess(L"C:\\absent\\program.exe"));

    const osdep::UniqueHandle process = LaunchProcess(L"cmd.exe", L"/c exit 7", nullptr, {.hidden = true});
    // The result is the index of the signalled handle. The exit code is final only after this
    // wait.
    ASSERT_EQ(WaitWithMessagePump(std::array{process.Get()}, INFINITE), 0);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.Get(), &exitCode);
    EXPECT_EQ(exitCode, 7U);
}

TEST(ProcessSupport, DispatchesMessagesWhileItWaitsAndKeepsARequestToQuit)
{
    // Manual reset keeps an event signalled after a wait, so it has to be reset by hand before the
    // next one. Both events are declared before the thread object and therefore outlive it.
    osdep::Event never(osdep::ResetMode::Manual);
    osdep::Event done(osdep::ResetMode::Manual);
    const std::array handles{never.Handle(), done.Handle()};

    standin::UiThread thread;
    thread.Post([&] { done.Set(); });
    // Only the second event is ever set, so the answer is its index.
    EXPECT_EQ(WaitWithMessagePump(handles, INFINITE), 1);

    done.Reset();
    ::PostQuitMessage(3);
    // With nothing signalled the wait ends with -1, and the quit message must still be in the
    // queue for the outer message loop.
    EXPECT_EQ(WaitWithMessagePump(handles, 10), -1);
    MSG quit{};
    // Finds the request with its exit code 3 and also removes it, so that it does not reach a
    // later test on this thread.
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 3U);
}
