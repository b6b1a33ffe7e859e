#pragma once

#include "sdk/view_messages.h"
#include "standins/host/settings/page.h"

namespace standin::settings
{

// "Running the self-test..."
std::wstring DescribeRunning(DeviceOperation operation);

// Nothing for an end that needs no word, such as that of a save which goes on with a password.
std::optional<Status> DescribeResult(const OperationResult& result);

// The user called the operation off, which is no failure to report.
bool IsCancellation(HRESULT result) noexcept;

// The reason, as a sentence.
std::wstring DescribeFailure(HRESULT result);

} // namespace standin::settings
