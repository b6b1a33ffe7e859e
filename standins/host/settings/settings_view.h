#pragma once

#include "standins/host/settings/settings_model.h"

#include <memory>

namespace standin
{

// Has the host answer the module's requests for a Settings view.
void AddSettingsView(Host& host);

// Shows the Settings view of the selected item, and answers its model, which keeps the view alive. Null when the item
// has no such view.
std::shared_ptr<settings::SettingsModel> ShowSettings(Host& host);

} // namespace standin
