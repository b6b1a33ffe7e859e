/*
 * Leaves COM error information about a failed store call on the calling thread, while the call's
 * own result passes through unchanged.
 */
#include "standins/zxs/error_info.h"

#include "sdk/store.h"

namespace standin
{

HRESULT ErrorReporter::InterfaceSupportsErrorInfo(REFIID iid) noexcept
{
    return iid == IID_IzxsConfiguration || iid == IID_IzxsStorage || iid == IID_IzxsObject ? S_OK : S_FALSE;
}

HRESULT ErrorReporter::Report(REFIID iid, std::string_view call, HRESULT result) noexcept
{
    if (SUCCEEDED(result))
        return result;

    // What HostCall answers is dropped, so trouble in making the error information cannot replace
    // the failure being reported.
    HostCall([&] {
        std::wstring description = std::wstring(call.begin(), call.end()) + L" failed.";
        std::wstring source = L"zxs";
        CqzComPtr<ICreateErrorInfo> info;
        ThrowIfFailed(::CreateErrorInfo(info.Put()));
        info->SetGUID(iid);
        info->SetSource(source.data());
        info->SetDescription(description.data());
        return ::SetErrorInfo(0, Query<IErrorInfo>(info).Get());
    });
    return result;
}

} // namespace standin
