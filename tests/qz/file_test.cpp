#include "qz/pkw/osdep/binary_file.h"
#include "qz/pkw/osdep/file_system.h"
#include "qz/pkw/osdep/find_files.h"
#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/osdep/path.h"
#include "qz/pkw/osdep/shared_library.h"
#include "qz/pkw/osdep/text_file.h"
#include "standins/machine/temp_folder.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using namespace qz::pkw;
using namespace qz::pkw::osdep;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class Files : public testing::Test
{
protected:
    std::vector<std::wstring> NamesOf(const WideStringVector& paths) const
    {
        std::vector<std::wstring> names;
        for (const WideString& path : paths)
        {
            EXPECT_TRUE(path.View().starts_with(m_folder.Path().View()));
            names.emplace_back(path.View().substr(m_folder.Path().Length() + 1));
        }
        return names;
    }

    TempFolder m_folder;
};

TEST_F(Files, DirectoriesAreCreatedUpToTheLastSeparator)
{
    CreateDirectories(m_folder.Path(L"a/b/file.txt"));
    EXPECT_TRUE(IsDirectory(m_folder.Path(L"a/b")));
    EXPECT_FALSE(m_folder.Exists(L"a/b/file.txt"));

    m_folder.Write(L"taken", "");
    EXPECT_THROW(CreateDirectories(m_folder.Path(L"taken/")), exception::ObjectAlreadyExists);
    EXPECT_THROW(CreateDirectories(m_folder.Path(L"no|name/")), exception::AccessDenied);
    for (const WideString& path : {m_folder.Path(L"a/../c/"), WideString(L"relative\\"), WideString(L"\\\\server")})
        EXPECT_THROW(CreateDirectories(path), exception::InvalidArgument);
}

TEST_F(Files, AreToldFromFoldersAndFromNothing)
{
    const WideString file = m_folder.Write(L"file", "12345");
    EXPECT_TRUE(IsFile(file));
    EXPECT_EQ(GetFileSize(file), 5);
    EXPECT_FALSE(IsFile(m_folder.Path()));
    EXPECT_FALSE(IsFile(m_folder.Path(L"none")));
    EXPECT_FALSE(IsDirectory(L"."));
    EXPECT_THROW(IsFile(L"file"), exception::InvalidArgument);
    EXPECT_THROW(ReadSymbolicLink(file), exception::InvalidArgument);
    EXPECT_THROW(GetFileSize(m_folder.Path(L"none")), PosixError);
}

// Creating real links takes a privilege on Windows, and Wine has none.
TEST_F(Files, LinksAreFollowedUnlessTheyLoop)
{
    const std::map<WideString, WideString> links{{L"a", L"b"}, {L"b", L"file"}, {L"x", L"y"}, {L"y", L"x"}};
    const LinkReader readLink = [&](const WideString& path) {
        return links.contains(path) ? std::optional(links.at(path)) : std::nullopt;
    };
    EXPECT_STREQ(FollowLinks(L"a", readLink).value().Data(), L"file");
    EXPECT_FALSE(FollowLinks(L"x", readLink));
}

TEST_F(Files, AreListedByPatternAndOptions)
{
    m_folder.Write(L"a.txt", "");
    m_folder.Write(L"sub/b.txt", "");
    ASSERT_TRUE(::SetFileAttributesW(m_folder.Write(L"hidden", "").Data(), FILE_ATTRIBUTE_HIDDEN));

    const WideString all = m_folder.Path(L"*");
    EXPECT_THAT(NamesOf(FindFiles(all)), UnorderedElementsAre(L".", L"..", L"a.txt", L"hidden", L"sub"));
    EXPECT_THAT(NamesOf(FindEntries(all, {})), UnorderedElementsAre(L"a.txt", L"sub"));
    EXPECT_THAT(NamesOf(FindEntries(all, {.directoriesOnly = true})), ElementsAre(L"sub\\"));
    EXPECT_THAT(NamesOf(FindFiles(m_folder.Path() + L"/sub/*.txt")), ElementsAre(L"sub\\b.txt"));

    EXPECT_TRUE(FindEntries(m_folder.Path(L"*.none"), {}).empty());
    EXPECT_TRUE(FindEntries(L"*.none", {}).empty());
    EXPECT_TRUE(FindFiles(m_folder.Path(L"none/*")).empty());
    EXPECT_THROW(FindEntries(m_folder.Path(L"none/*"), {}), WinError);
}

TEST_F(Files, BinaryOnesAppendToABufferWhatIsLeft)
{
    const WideString path = m_folder.Path(L"data");
    EXPECT_THROW(BinaryFile(path, FileMode::ReadWrite), PosixError);

    ByteBuffer buffer;
    BinaryFile file(path, FileMode::ReadWrite, OnFailure::Quiet);
    EXPECT_EQ(file.Read(buffer, 10), -1);
    file.Open(path, FileMode::ReadWrite | FileMode::Create);
    EXPECT_THROW(file.Open(path, FileMode::ReadWrite), PosixError);

    EXPECT_EQ(file.Write("a\nb\x1A"
                         "c",
                         5),
              5);
    EXPECT_EQ(file.Seek(1, SEEK_SET), 1);
    EXPECT_EQ(file.Read(buffer, 2), 2);
    EXPECT_EQ(file.Read(buffer, SIZE_MAX), -1);
    EXPECT_EQ(file.Read(buffer, 100), 2);
    EXPECT_THAT(std::vector(buffer.Data(), buffer.Data() + buffer.Size()), ElementsAre('\n', 'b', 0x1A, 'c'));
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.Close(), -1);
}

TEST_F(Files, BuffersShareTheirBytesUntilOneChanges)
{
    ByteBuffer first;
    first.Grow(1);
    first.Data()[0] = 7;
    ByteBuffer second = first;
    EXPECT_EQ(second.Data(), first.Data());

    second.Grow(4);
    EXPECT_EQ(second.Data()[0], 7);
    second.Data()[0] = 8;
    second.Shrink(2);
    EXPECT_EQ(std::pair(second.Size(), second.Capacity()), std::pair(3U, 5U));
    EXPECT_EQ(first.Size(), 1U);
    EXPECT_EQ(first.Data()[0], 7);
    EXPECT_THROW(first.Shrink(2), exception::OutOfRange);
}

TEST_F(Files, TextOnesEndEveryLineAlsoBeyondTheUsualPathLimit)
{
    const WideString path = m_folder.Path(WideString(240, L'n'));
    EXPECT_THROW(TextFile(path, TextMode::Read), PosixError);
    EXPECT_EQ(TextFile(path, TextMode::Read, OnFailure::Quiet).Write("x"), -1);

    const auto appendAndRead = [&](std::string_view text) {
        EXPECT_EQ(TextFile(NarrowString(path), TextMode::Append).Write(text), static_cast<int>(text.size()));
        std::vector<std::string> lines;
        TextFile file(path, TextMode::Read);
        for (NarrowString line; !(line = file.ReadLine()).IsEmpty();)
            lines.emplace_back(line.View());
        return lines;
    };
    EXPECT_THAT(appendAndRead("one\n"), ElementsAre("one\n", "\n"));
    EXPECT_THAT(appendAndRead("two"), ElementsAre("one\n", "two\n"));
}

TEST(SharedLibraries, GetAnExtensionOnlyWhereTheFileNameHasNone)
{
    EXPECT_STREQ(SharedLibrary::WithDllExtension(L"C:\\lib.d\\foo").Data(), L"C:\\lib.d\\foo.dll");
    for (const wchar_t* name : {L"", L"foo.zxx", L"C:\\lib\\"})
        EXPECT_STREQ(SharedLibrary::WithDllExtension(name).Data(), name);
}

TEST(SharedLibraries, ReportWhatIsMissingOnlyWhenAsked)
{
    SharedLibrary missing(L"no-such-library");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.GetFunction("f", OnFailure::Quiet), nullptr);
    EXPECT_THAT([&] { missing.GetFunction("f"); },
                testing::Throws<WinError>(testing::Property(&WinError::GetOSError, 9999U)));
    EXPECT_THROW(missing.Load(L"kernel32"), exception::InvalidOperation);

    const SharedLibrary kernel(L"kernel32");
    EXPECT_EQ(kernel.GetFunction<decltype(&::GetCurrentProcessId)>(L"GetCurrentProcessId")(), ::GetCurrentProcessId());
    EXPECT_THROW(kernel.GetFunction("NoSuchFunction"), WinError);
}

TEST(SharedLibraries, AreUnloadedUnlessToldToStay)
{
    constexpr const wchar_t* Name = L"lz32.dll";
    EXPECT_TRUE(SharedLibrary(Name).IsLoaded());
    EXPECT_EQ(::GetModuleHandleW(Name), nullptr);
    EXPECT_TRUE(SharedLibrary(Name, {.unloadOnDestruction = false}).IsLoaded());
    EXPECT_TRUE(UniqueModule(::GetModuleHandleW(Name)));
}

} // namespace
