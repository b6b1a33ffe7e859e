#pragma once

#include "qz/pkw/string.h"

// The reference to a topic of the host's help file, given as "::/folder/Page.html". Empty when the host's folder is not
// registered.
WideString HostHelpTopic(const wchar_t* topic);
