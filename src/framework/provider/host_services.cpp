#include "framework/provider/host_services.h"

#include "framework/identity/category_qzim.h"
#include "framework/provider/provider.h"
#include "qz/pkw/osdep/bstr_holder.h"

#include <cstdio>

int ShowHostMessage(const WideString& text, UINT type, int fallback, const wchar_t* caption) noexcept
{
    const auto host = CzxProvider::GetDefaultProviderHost();
    int answer = fallback;
    return host && SUCCEEDED(host->MessageBox(text.Data(), caption, type, &answer)) ? answer : fallback;
}

HRESULT NotifyHostItem(const QZIM& item, UINT32 events, const void* parameter) noexcept
{
    const auto host = CzxProvider::GetDefaultProviderHost();
    return host ? host->NotifyItem(&item, events, parameter, 0, 0) : E_FAIL;
}

HWND GetHostMainWindow() noexcept
{
    const auto host = CzxProvider::GetDefaultProviderHost();
    HWND window = nullptr;
    return host && SUCCEEDED(host->GetMainWindow(&window)) ? window : nullptr;
}

bool IsHostUiThread() noexcept
{
    const HWND window = GetHostMainWindow();
    return window && ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId();
}

HRESULT MakeCategoryQZIM(const GUID& category, const wchar_t* systemName, QZIM& record) noexcept
{
    bool remote = false;
    const HRESULT result = BuildCategoryQZIM(category, systemName, record, &remote);
    if (FAILED(result) || !remote)
        return result;

    const auto context = CzxProvider::GetDefaultHostContext();
    return context ? context->SubmitRemoteQZIM(&record) : E_FAIL;
}

WideString GetItemStringProperty(IUnknown* item, IzxHostContext* context)
{
    BstrHolder text;
    if (const auto source = Query<IzxHostItemText>(context))
        source->GetItemText(item, text.Put());
    return BstrToWideString(text);
}

NarrowString DescribeItem(IUnknown* item, IzxHostContext* context)
{
    char address[sizeof " Item=" + 2 * sizeof(void*) + sizeof "0x"];
    std::snprintf(address, sizeof(address), " Item=%p", static_cast<void*>(item));
    return NarrowString(GetItemStringProperty(item, context)).Append(address);
}
