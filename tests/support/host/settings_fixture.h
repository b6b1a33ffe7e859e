#pragma once

#include "standins/host/settings/settings_view.h"
#include "tests/support/host/host_test.h"

namespace zx::test
{

// The host fixture, working the Settings view of the selected device. Names are ids or captions.
class SettingsTest : public HostTest
{
protected:
    // Shows the view. Keep the pointer no longer than the test's body.
    std::shared_ptr<standin::settings::SettingsModel> Settings();

    // Each throws the view's complaint. Press waits until all is idle.
    void Edit(std::wstring_view property, const std::wstring& text);
    void Press(std::wstring_view command);

    // The formatted value.
    std::wstring Shown(std::wstring_view property);

    // "Input", "  Rate: 10 Hz (edited)", "  warning: Too hot.", "  [Self-Calibrate]".
    Lines PageLines();

    // "success: The changes were saved.", "error: The self-test did not pass. <detail>".
    std::wstring StatusText();
};

} // namespace zx::test
