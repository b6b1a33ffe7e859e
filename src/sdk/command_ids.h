#pragma once

#include "sdk/interface.h"

namespace CommandGuid
{
// Categories.
inline constexpr GUID CreateNew = "{E3480E42-87F4-488A-B0C6-EF59DA5EC536}"_guid;
inline constexpr GUID CreateReport = "{61D1F77E-D6CD-4B9E-8666-09149B2ADDD7}"_guid;
inline constexpr GUID Import = "{006C0504-F7FE-46FD-9CD0-DD564782B282}"_guid;
inline constexpr GUID Export = "{3E732059-3691-4CB6-9899-BB61CCEC2958}"_guid;
inline constexpr GUID WebConfiguration = "{7FEADAE6-C210-4481-B07D-DD83FB711CAF}"_guid;
inline constexpr GUID ChangeRemoveSoftware = "{0DD557EC-52FF-4F72-998E-1E7A0D2A8C03}"_guid;
inline constexpr GUID GetSoftwareUpdates = "{76C67E20-A77A-11D3-8C1B-0050049FD5A6}"_guid;
inline constexpr GUID AddNetworkDevice = "{8313DFC5-B55E-4EBF-9F11-27EFFD192549}"_guid;

// Devices.
inline constexpr GUID Save = "{BFDD4661-D28E-4486-92C6-DAF4F0C7142E}"_guid;
inline constexpr GUID Refresh = "{E1E2F0C0-806D-466B-9828-120FB4480120}"_guid;
inline constexpr GUID Revert = "{2DB3A0CE-0294-495C-A433-EC6C6B05E84E}"_guid;
inline constexpr GUID Reset = "{8605C404-B17C-4634-8757-3AB426ABA789}"_guid;
inline constexpr GUID SelfTest = "{88C4FEDE-DB2F-4FE6-9EA0-944998060C1D}"_guid;
inline constexpr GUID SelfCalibrate = "{97ACD3B5-F8B3-48C4-ADC1-660B9107871F}"_guid;
inline constexpr GUID Rename = "{AE3EA11A-816B-46D0-91F8-38FA8957263E}"_guid;
inline constexpr GUID Delete = "{DB4F1BCE-B689-4D12-930D-3498CED25672}"_guid;
inline constexpr GUID Uixml = "{CD7395B9-F2B8-4969-BA5D-01BD2C97FAD7}"_guid; // the argument is the command's index
} // namespace CommandGuid
