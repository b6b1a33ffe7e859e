#include "framework/module/window_messages.h"

#include "sdk/view_messages.h"

namespace ZvxMessage
{
const UINT RefreshViewWindows = ::RegisterWindowMessageW(MessageName::RefreshViewWindows);
const UINT ViewApply = ::RegisterWindowMessageW(MessageName::ViewApply);
const UINT ViewRevert = ::RegisterWindowMessageW(MessageName::ViewRevert);
const UINT OperationStarted = ::RegisterWindowMessageW(MessageName::OperationStarted);
const UINT OperationCompleted = ::RegisterWindowMessageW(MessageName::OperationCompleted);
const UINT PermissionsUpdated = ::RegisterWindowMessageW(MessageName::PermissionsUpdated);
const UINT FirmwareStatusUpdated = ::RegisterWindowMessageW(MessageName::FirmwareStatusUpdated);
const UINT SetModalDialog = ::RegisterWindowMessageW(MessageName::SetModalDialog);
const UINT CustomClose = ::RegisterWindowMessageW(MessageName::CustomClose);
const UINT RootDispatchMsg = ::RegisterWindowMessageW(MessageName::RootDispatchMsg);
} // namespace ZvxMessage
