#pragma once

namespace standin
{

class Host;

// Has the node of every remote device, and of every network device, answer IzxRemoteDeviceHelper and IzxHostLogin.
void AddLoginService(Host& host);

} // namespace standin
