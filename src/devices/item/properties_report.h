#pragma once

#include "sdk/report.h"
#include "sdk/sys_framework.h"
#include "uixml/model/item_definition.h"

// Writes a section for each group of the definition that has something to show, with a row for each property.
// Failures are thrown.
void WriteUixmlPropertiesReport(ISysFramework& framework, ISysItemProperties& item,
                                const qz::wdr::uixml::ItemDefinition& definition, IzxReportWriter& writer);
