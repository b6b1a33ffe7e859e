#pragma once

#include "standins/system/system_description.h"

namespace standin
{

// The module passes over a bad UIXML document in silence, and its devices are then missing or blank. This answers a
// sentence for each file that is not well-formed, and for each binding that lacks its definition.
std::vector<std::string> FindDocumentFaults(const SystemDescription& system);

} // namespace standin
