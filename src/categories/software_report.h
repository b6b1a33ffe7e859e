#pragma once

#include "sdk/report.h"
#include "sdk/store.h"

// Adds a table with the name, version, description and path of every software package in the store. A failure is
// thrown, and the rows written until then stay.
void WriteSoftwareTable(IzxsConfiguration& configuration, IzxReportWriter& writer);
