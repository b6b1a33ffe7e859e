#include "uixml/model/launch_strategy.h"

#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/file_system.h"
#include "qz/pkw/osdep/path.h"
#include "qz/pkw/osdep/unique_handle.h"

#include <array>

namespace qz::wdr::uixml
{

namespace
{

constexpr wchar_t LaunchableAppsKey[] = L"Software\\Qzarnel\\UIXML\\LaunchableApps\\";

} // namespace

WideString DefaultWindowsLaunchStrategy::GetApplicationValue(const NarrowString& appId,
                                                             const NarrowString& valueName) const
{
    if (appId.IsEmpty() || valueName.IsEmpty())
        Throw(pkw::exception::InvalidArgument());

    const WideString path = LaunchableAppsKey + WideString(appId);
    pkw::osdep::UniqueRegKey key;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.Data(), 0, KEY_READ | KEY_WOW64_64KEY, key.Put()) != ERROR_SUCCESS)
        Throw(pkw::exception::InvalidOperation());

    // A stored text need not have a terminator, so one that fills the buffer is too long as well.
    std::array<wchar_t, MAX_PATH> value{};
    DWORD size = sizeof value;
    const LSTATUS status = ::RegQueryValueExW(key.Get(), WideString(valueName).Data(), nullptr, nullptr,
                                              reinterpret_cast<BYTE*>(value.data()), &size);
    if (status != ERROR_SUCCESS || value.back() != L'\0')
        Throw(pkw::exception::InvalidOperation());
    return value.data();
}

bool DefaultWindowsLaunchStrategy::IsValidPath(const WideString& path) const
{
    return pkw::osdep::IsAbsolute(path.View()) && pkw::osdep::IsFile(path);
}

} // namespace qz::wdr::uixml
