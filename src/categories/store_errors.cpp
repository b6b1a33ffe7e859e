#include "categories/store_errors.h"

#include "categories/data_dictionaries.h"
#include "framework/process/launch_process.h"
#include "framework/provider/host_services.h"
#include "framework/store/store_library.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/scope_exit.h"
#include "resources/resource_ids.h"
#include "sdk/result_codes.h"
#include "winui/resource_strings.h"

#include <algorithm>
#include <atomic>

namespace
{

constexpr wchar_t SupportPage[] = L"https://support.qzarnel.example/support/bycode/";
constexpr wchar_t RemoteDictionariesFolder[] = L"\\qz-rt\\system\\";
constexpr UINT NoTitle = 0;

struct StoreError
{
    HRESULT result;
    UINT titleId;
    UINT messageId;
    const wchar_t* infoCode = nullptr;
};

constexpr StoreError StoreErrors[] = {
    {StoreResult::Corrupt, IDS_STORE_CORRUPT_TITLE, IDS_STORE_CORRUPT},
    {StoreResult::WrongDatabase, IDS_STORE_MISMATCH_TITLE, IDS_STORE_MISMATCH},
    {StoreResult::ServiceStopped, NoTitle, IDS_STORE_STOPPED, L"ZVXStoppedServiceError"},
    {StoreResult::ServiceTerminated, IDS_STORE_TERMINATED_TITLE, IDS_STORE_TERMINATED, L"ZVXTerminatedServiceError"},
    {StoreResult::ServiceNotStarting, IDS_STORE_NOT_STARTING_TITLE, IDS_STORE_NOT_STARTING,
     L"ZVXServiceNotStartingError"},
    {StoreResult::ServiceNotInstalled, IDS_STORE_NOT_INSTALLED_TITLE, IDS_STORE_NOT_INSTALLED,
     L"ZVXServiceNotInstalledError"},
    {StoreResult::LocatorFailed, NoTitle, IDS_STORE_LOCATOR_ERROR, L"ZVXSvcLocError"},
};

constexpr StoreError GeneralError{E_FAIL, IDS_STORE_CONNECTION_TITLE, IDS_STORE_CONNECTION, L"ZVXGeneralError"};

struct Driver
{
    const wchar_t* nameFragment; // in lower case
    const wchar_t* infoCode;
    const wchar_t* product;
};

// The first that fits counts.
constexpr Driver Drivers[] = {
    {L"daq", L"ZVXDAQTimeoutError", L"Qzarnel Data Acquisition"},
    {L"visa", L"ZVXVISATimeoutError", L"Qzarnel Instrument I/O"},
    {L"pxi", L"ZVXPXITimeoutError", L"Qzarnel Backplane Services"},
    {L"serial", L"ZVXSerialTimeoutError", L"Qzarnel Serial Ports"},
};

std::atomic<bool> g_errorShown = false;

// With an info code the message ends in a question, and Yes opens the support page.
void ShowReport(const WideString& message, UINT titleId, const wchar_t* infoCode = nullptr)
{
    const WideString title = titleId == NoTitle ? WideString() : LoadStringResource(titleId);
    const UINT buttons = infoCode ? MB_YESNO : MB_OK;
    if (ShowHostMessage(message, MB_ICONERROR | buttons, IDNO, title.Data()) == IDYES && infoCode)
        LaunchProcess(WideString(SupportPage).Append(infoCode).Data());
}

void ShowDataDictionaryError(const WideString& system)
{
    WideString folder;
    if (system.IsEmpty())
        GetDataDictionariesFolder(folder);
    else
        folder = RemoteDictionariesFolder;

    const WideString errorLog = folder + L"zxsSchemaError.log";
    const WideString log = folder + L"zxsSchema.log";
    ShowReport(system.IsEmpty() ? FormatResourceString(IDS_DATA_DICTIONARY_LOCAL, {errorLog, log})
                                : FormatResourceString(IDS_DATA_DICTIONARY_REMOTE, {system, errorLog, log}),
               IDS_DATA_DICTIONARY_TITLE);
}

// In lower case; empty when the store cannot tell.
std::wstring GetTimedOutPlugin()
{
    ZxsLibrary& library = ZxsLibrary::Instance();
    const auto info = Query<IzxsDriverInfo>(library.ZxsGetConfigurationCall(StoreOpen::ForDiagnosis, nullptr));
    wchar_t* name = nullptr;
    if (!info || FAILED(info->GetTimedOutPlugin(&name)) || !name)
        return {};

    const qz::pkw::ScopeExit freeName([&] { library.ZxsFreeCall(name); });
    std::wstring plugin = name;
    ::CharLowerW(plugin.data());
    return plugin;
}

void ShowDriverTimeoutError()
{
    const std::wstring plugin = GetTimedOutPlugin();
    const auto known = std::ranges::find_if(
        Drivers, [&](const Driver& each) { return plugin.find(each.nameFragment) != plugin.npos; });
    const Driver driver = known != std::end(Drivers) ? *known : Driver{L"", L"ZVXGeneralTimeoutError", plugin.c_str()};
    ShowReport(FormatResourceString(IDS_DRIVER_TIMEOUT, {driver.infoCode, driver.product}), IDS_DRIVER_TIMEOUT_TITLE,
               driver.infoCode);
}

} // namespace

void ShowConfigurationStoreError(HRESULT result, const WideString& system) noexcept
{
    if (g_errorShown.exchange(true))
        return;

    HostCall([&] {
        if (result == StoreResult::BadDataDictionary)
            return ShowDataDictionaryError(system);
        if (result == StoreResult::DriverTimedOut)
            return ShowDriverTimeoutError();

        const auto known = std::ranges::find(StoreErrors, result, &StoreError::result);
        const StoreError& error = known != std::end(StoreErrors) ? *known : GeneralError;
        ShowReport(LoadStringResource(error.messageId), error.titleId, error.infoCode);
    });
}

bool HasShownStoreError() noexcept
{
    return g_errorShown;
}

void RearmStoreError() noexcept
{
    g_errorShown = false;
}
