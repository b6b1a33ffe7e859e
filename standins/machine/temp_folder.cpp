#include "standins/machine/temp_folder.h"

#include "qz/pkw/guid.h"
#include "qz/pkw/osdep/binary_file.h"
#include "qz/pkw/osdep/file_system.h"
#include "qz/pkw/osdep/find_files.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/osdep/path.h"

using namespace qz::pkw::osdep;

namespace
{

// Whatever is still open stays behind.
void DeleteTree(const WideString& path)
{
    ::SetFileAttributesW(path.Data(), FILE_ATTRIBUTE_NORMAL);
    if (::DeleteFileW(path.Data()) || ::RemoveDirectoryW(path.Data()) || !IsDirectory(path))
        return;

    for (const WideString& entry : FindEntries(JoinPath(path, L"*"), {.includeHidden = true, .quiet = true}))
        DeleteTree(entry);
    ::RemoveDirectoryW(path.Data());
}

} // namespace

TempFolder::TempFolder()
{
    constexpr std::size_t DigitsAndDashes = 18;
    m_path = JoinPath(GetTempDirectory(), L"zxcat-" + qz::pkw::Guid::Create().AsString().SubString(1, DigitsAndDashes));
    CreateDirectories(m_path + PathSeparator);
}

TempFolder::~TempFolder()
{
    DeleteTree(MakeLongPath(m_path));
}

WideString TempFolder::Path(const WideString& name) const
{
    return JoinPath(m_path, WithBackslashes(name));
}

WideString TempFolder::Write(const WideString& name, std::string_view bytes) const
{
    WideString path = Path(name);
    CreateDirectories(path);
    BinaryFile file(path, FileMode::WriteOnly | FileMode::Create | FileMode::Truncate);
    if (!bytes.empty() && file.Write(bytes.data(), bytes.size()) != static_cast<int>(bytes.size()))
        Throw(PosixError());
    return path;
}

std::string TempFolder::Read(const WideString& name) const
{
    BinaryFile file(Path(name), FileMode::ReadOnly);
    std::string bytes(static_cast<std::size_t>(GetFileSize(Path(name))), '\0');
    const int count = file.Read(bytes.data(), bytes.size());
    if (count < 0)
        Throw(PosixError());
    bytes.resize(static_cast<std::size_t>(count));
    return bytes;
}

bool TempFolder::Exists(const WideString& name) const
{
    return ::GetFileAttributesW(Path(name).Data()) != INVALID_FILE_ATTRIBUTES;
}
