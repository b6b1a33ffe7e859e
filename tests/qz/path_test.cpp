#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/path.h"

#include <gtest/gtest.h>

namespace
{

using namespace qz::pkw::osdep;

template <class Function>
void ExpectMaps(Function function, std::initializer_list<std::pair<const char*, const char*>> cases)
{
    for (const auto& [path, expected] : cases)
        EXPECT_STREQ(NarrowString(function(WideString(path))).Data(), expected) << path;
}

TEST(Paths, AreAbsoluteBehindADriveRootOrTwoBackslashes)
{
    for (const char* path : {R"(C:\)", R"(AB:\x)", R"(\\server)"})
        EXPECT_TRUE(IsAbsolute(path)) << path;
    for (const char* path : {"", "C:", "C:x", "C:/x", R"(\x)", R"(ABC:\x)", R"(1:\x)"})
        EXPECT_FALSE(IsAbsolute(path)) << path;
}

TEST(Paths, JoinWithOneSeparator)
{
    ExpectMaps([](const WideString& left) { return JoinPath(left, L"b"); },
               {{R"(C:\a)", R"(C:\a\b)"}, {R"(C:\a\)", R"(C:\a\b)"}, {"", "b"}});
    EXPECT_STREQ(JoinPath(R"(C:\a)", R"(D:\b)").Data(), R"(D:\b)");
    EXPECT_STREQ(JoinPath(R"(C:\a\)", "b").Data(), R"(C:\a\b)");
    EXPECT_EQ(MakeAbsolute(L".").View(), GetWorkingDirectory().View());

    WideString empty;
    EXPECT_THROW(EnsureTrailingSeparator(empty), qz::pkw::exception::InvalidArgument);
}

TEST(Paths, SplitIntoParentAndName)
{
    ExpectMaps(GetFileName, {{"C:", ""}, {R"(C:\a\b.txt)", "b.txt"}, {R"(C:\a\)", ""}, {"a", "a"}});
    ExpectMaps(GetParentPath, {{R"(C:\a\\b)", R"(C:\a)"},
                               {R"(C:\a\b\)", R"(C:\a\b)"},
                               {R"(C:\a)", R"(C:\)"},
                               {R"(C:\)", R"(C:\)"},
                               {R"(\\server)", R"(\\)"},
                               {"C:a", "C:"},
                               {"a", ""}});
    ExpectMaps(
        [](WideString path) {
            RemoveLastPathComponent(path);
            return path;
        },
        {{R"(C:\a\b)", R"(C:\a)"}, {R"(C:\a\b\)", R"(C:\a\)"}, {R"(C:\)", R"(C:\)"}});
}

TEST(Paths, NormaliseWithoutClimbingAboveTheRoot)
{
    ExpectMaps(NormalizePath, {{R"(C:\a\.\b\..\c)", R"(C:\a\c)"},
                               {R"(C:\a\b\..\)", R"(C:\a\)"},
                               {R"(C:\a\..)", R"(C:\)"},
                               {R"(\\srv\share\.\x)", R"(\\srv\share\x)"},
                               {R"(C:\..\x)", ""},
                               {R"(C:\a\...\b)", ""},
                               {R"(a\..\b)", ""}});
    ExpectMaps(MakeLongPath, {{"C:/a/../b", R"(\\?\C:\b)"},
                              {R"(\\srv\share\x)", R"(\\?\UNC\srv\share\x)"},
                              {R"(\\?\C:\a\..)", R"(\\?\C:\a\..)"},
                              {R"(C:\..)", ""}});
}

TEST(Paths, NameTheRunningProgram)
{
    EXPECT_EQ((GetModuleDirectory(nullptr) + GetExeBaseName() + L".exe").View(), GetExePath().View());
    EXPECT_STREQ(GetExeBaseName().Data(), L"test_qz");
}

} // namespace
