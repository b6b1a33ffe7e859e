#pragma once

#include <winsock2.h>

// A socket that is never connected. Every wait watches it, so that the last SvcLocSocketsCleanup, which closes it, ends
// them all. INVALID_SOCKET while the socket library is not started.
SOCKET SvcLocAuxiliarySocket() noexcept;
