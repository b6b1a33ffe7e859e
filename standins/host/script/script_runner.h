#pragma once

#include "standins/host/core/host.h"
#include "standins/host/core/unattended_front_end.h"
#include "standins/host/settings/settings_view.h"

#include <istream>

namespace standin
{

// Takes the host's steps from a script, a line each. Blank lines and those that begin with '#' are passed over.
class ScriptRunner : qz::pkw::Noncopyable
{
public:
    ScriptRunner();

    FrontEnd& Front() noexcept { return m_frontEnd; }

    // The script is UTF-8. A line that fails prints an error, and the script goes on; the answer is then false.
    bool Run(Host& host, std::istream& script);

private:
    // A step fails by throwing std::runtime_error.
    using Step = void (ScriptRunner::*)(const std::wstring& argument);

    void RunLine(std::wstring_view line);
    void ReportFailure(std::string_view problem);
    void Settle();
    NodePtr SelectedItem() const;
    std::shared_ptr<settings::SettingsModel> Settings() const;

    void Tree(const std::wstring&);
    void Select(const std::wstring& text);
    void PrintMenu(const std::wstring&);
    void PrintToolbar(const std::wstring&);
    void PrintViews(const std::wstring&);
    void Do(const std::wstring& label);
    void Refresh(const std::wstring&);
    void PrintReport(const std::wstring&);
    void Rename(const std::wstring& name);
    void Answer(const std::wstring& text);

    void PrintXml(const std::wstring&);
    void PrintPage(const std::wstring&);
    void PrintStatus(const std::wstring&);
    void Set(const std::wstring& propertyAndValue);
    void Press(const std::wstring& command);

    UnattendedFrontEnd m_frontEnd;
    Host* m_host = nullptr;
    std::size_t m_lineNumber = 0;
    bool m_failed = false;
};

} // namespace standin
