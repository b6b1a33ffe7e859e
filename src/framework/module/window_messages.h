#pragma once

#include <windows.h>

// The numbers of the messages that sdk/view_messages.h names, registered while the module loads.
namespace ZvxMessage
{
extern const UINT RefreshViewWindows;
extern const UINT ViewApply;
extern const UINT ViewRevert;
extern const UINT OperationStarted;
extern const UINT OperationCompleted;
extern const UINT PermissionsUpdated;
extern const UINT FirmwareStatusUpdated;
extern const UINT SetModalDialog;
extern const UINT CustomClose;
extern const UINT RootDispatchMsg;
} // namespace ZvxMessage
