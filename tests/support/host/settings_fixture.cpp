#include "tests/support/host/settings_fixture.h"

#include "standins/host/core/text.h"

namespace zx::test
{
namespace
{

void ThrowComplaint(const std::wstring& complaint)
{
    if (!complaint.empty())
        throw std::runtime_error(standin::ToUtf8(complaint));
}

} // namespace

std::shared_ptr<standin::settings::SettingsModel> SettingsTest::Settings()
{
    auto model = standin::ShowSettings(Host());
    ThrowComplaint(model ? L"" : L"The selected item has no Settings view.");
    return model;
}

void SettingsTest::Edit(std::wstring_view property, const std::wstring& text)
{
    ThrowComplaint(Settings()->Set(property, text));
}

void SettingsTest::Press(std::wstring_view command)
{
    ThrowComplaint(Settings()->Run(command));
    WaitUntilIdle();
}

std::wstring SettingsTest::Shown(std::wstring_view property)
{
    const auto* row = Settings()->CurrentPage().FindProperty(property);
    ThrowComplaint(row ? L"" : L"The page has no property " + std::wstring(property));
    return row->text;
}

Lines SettingsTest::PageLines()
{
    return Settings()->CurrentPage().ToLines();
}

std::wstring SettingsTest::StatusText()
{
    return ToText(Settings()->CurrentStatus());
}

} // namespace zx::test
