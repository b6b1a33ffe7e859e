#include "categories/data_dictionaries.h"

#include "qz/pkw/osdep/file_system.h"
#include "qz/pkw/osdep/find_files.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/named_object.h"
#include "qz/pkw/osdep/path.h"

namespace osdep = qz::pkw::osdep;

HRESULT GetDataDictionariesFolder(WideString& path) noexcept
{
    return HostCall([&] {
        path = osdep::GetCommonAppDataDirectory();
        if (path.IsEmpty())
            return E_FAIL;

        path = osdep::JoinPath(path, L"ZVX\\Data Dictionaries");
        return EnsureDirectoryWithSecurity(path);
    });
}

HRESULT EnsureDirectoryWithSecurity(WideString& path) noexcept
{
    return HostCall([&] {
        osdep::EnsureTrailingSeparator(path);
        if (osdep::IsDirectory(path))
            return;

        osdep::CreateDirectories(path);
        SetFileSecurityRecursive(path, Recursive::No);
    });
}

HRESULT SetFileSecurityRecursive(const WideString& path, Recursive recursive) noexcept
{
    return HostCall([&] {
        if (const PSECURITY_DESCRIPTOR security = osdep::GetNamedObjectSecurity())
            ::SetFileSecurityW(path.Data(), DACL_SECURITY_INFORMATION, security);
        if (recursive == Recursive::No || !osdep::IsDirectory(path) || osdep::IsSymbolicLink(path))
            return;

        for (const WideString& entry : osdep::FindEntries(osdep::JoinPath(path, L"*"), {.includeHidden = true}))
            ThrowIfFailed(SetFileSecurityRecursive(entry, recursive));
    });
}
