#pragma once

#include "sdk/host.h"

enum class AskUser
{
    No,
    Yes
};

// Restarts the computer, after asking through the host when told to. The details, which may be null, are shown with the
// question. S_FALSE when the user declines. A question that cannot be shown is a failure, and nothing restarts.
HRESULT PromptRestart(IzxHostUI* host, AskUser ask, const wchar_t* details);
