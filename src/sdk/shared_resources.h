/*
 * Names the strings and icons that are loaded from the host's shared libraries. The sign of an id
 * is a marker and has to be removed before the resource is looked up: -12001 stands for resource
 * 12001. Passed on unchanged, it would be cut to 16 bits by MAKEINTRESOURCE and ask for 65536 -
 * 12001 = 53535.
 */
#pragma once

// Negative ids name resources of the host's shared libraries, which hold them under the id's magnitude.

namespace SharedString
{
inline constexpr int TableView = -12001;
}

namespace SharedIcon
{
// Categories.
inline constexpr int IviOpen = -11013;
// The open form of a category's icon has no fixed distance from the closed one: Scales and
// ScalesOpen are neighbours, but Historical is -11029 and HistoricalOpen -11051. Both have to be
// named wherever a category is described, and NetworkDevices and System have no open form here.
inline constexpr int Scales = -11014;
inline constexpr int ScalesOpen = -11015;
inline constexpr int Ivi = -11016;
inline constexpr int DataOpen = -11017;
inline constexpr int Devices = -11018;
inline constexpr int DevicesOpen = -11019;
inline constexpr int Data = -11020;
inline constexpr int Historical = -11029;
inline constexpr int Software = -11049;
inline constexpr int SoftwareOpen = -11050;
inline constexpr int HistoricalOpen = -11051;
inline constexpr int Quillet = -11056;
inline constexpr int QuilletOpen = -11057;
inline constexpr int NetworkDevices = -11161;
inline constexpr int System = -12109;

// Commands and views.
inline constexpr int Help = -11038;
inline constexpr int CreateNew = -11048;
inline constexpr int Import = -11110;
inline constexpr int Export = -11111;
inline constexpr int Refresh = -11123;
inline constexpr int Delete = -11129;
inline constexpr int Revert = -11139;
inline constexpr int Save = -11140;
inline constexpr int SelfTest = -11141;
inline constexpr int SoftwarePackage = -11149;
inline constexpr int Report = -11155;
inline constexpr int Table = -12101;
inline constexpr int ChangeRemoveSoftware = -12103;
inline constexpr int SelfCalibrate = -12118;
inline constexpr int Reset = -12119;
inline constexpr int Launch = -12124;
inline constexpr int Browse = -12125;
inline constexpr int Pinouts = -12126;

// Overlays.
inline constexpr int ErrorOverlay = -11134;
inline constexpr int WarningOverlay = -11147;
inline constexpr int AddOverlay = -11150;

// Devices.
inline constexpr int Device = -11163;
inline constexpr int BackplaneChassis = -12104;
inline constexpr int CompactChassis = -12105;
inline constexpr int RuggedChassis = -12106;
inline constexpr int RuggedController = -12107;
inline constexpr int BackplaneController = -12108;
inline constexpr int InstrumentBusInterface = -12110;
inline constexpr int BusController = -12111;
inline constexpr int BackplaneModule = -12112;
inline constexpr int PlugInCard = -12113;
inline constexpr int UsbDevice = -12114;
inline constexpr int NetworkDevice = -12115;
inline constexpr int ParallelPort = -12116;
inline constexpr int SerialPort = -12117;
inline constexpr int CompactModule = -12120;
inline constexpr int Instrument = -12121;
inline constexpr int Accessory = -12122;
inline constexpr int Sensor = -12123;
inline constexpr int ConditionerChassis = -12139;
inline constexpr int Conditioner = -12142;
inline constexpr int TimeSource = -12145;
inline constexpr int BrixonUsbDevice = -12146;
inline constexpr int BrixonNetworkDevice = -12147;

// Simulated devices.
inline constexpr int SimulatedCompactChassis = -12128;
inline constexpr int SimulatedCompactModule = -12130;
inline constexpr int SimulatedNetworkDevice = -12132;
inline constexpr int SimulatedBackplaneModule = -12134;
inline constexpr int SimulatedPlugInCard = -12136;
inline constexpr int SimulatedUsbDevice = -12138;
inline constexpr int SimulatedConditionerChassis = -12141;
inline constexpr int SimulatedConditioner = -12144;
inline constexpr int SimulatedAccessory = -12148;
} // namespace SharedIcon
