#pragma once

#include "sdk/view_messages.h"
#include "standins/host/core/host.h"
#include "standins/host/core/report.h"
#include "standins/host/core/unattended_front_end.h"

#include <gmock/gmock.h>

namespace zx::test
{

using Lines = std::vector<std::wstring>;

// File names and their contents.
using Documents = std::vector<std::pair<std::wstring, std::string>>;

struct Notification
{
    CQZIM item;
    UINT32 events;
    GUID view; // with ItemEvent::ShowView
};

struct ViewMessage
{
    CQZIM item;
    Delivery delivery;
    std::wstring name; // a MessageName
    WPARAM wParam;
    LPARAM lParam;

    // The record of an OperationCompleted; of an OperationStarted, only the operation.
    DeviceOperation operation = DeviceOperation::Idle;
    HRESULT result = S_OK;
    std::wstring detail;
};

// The real module in the host, with the stand-in libraries, all fresh for each test. At its end the host exits, and the
// test fails when anything stays alive or an answer was not used. A helper that cannot do what it is asked throws,
// which fails the test.
class HostTest : public testing::Test, standin::HostListener
{
protected:
    static constexpr std::chrono::seconds Patience{60};

    // Starting. The documents go into uixml/sysconfig; one whose name has a slash goes there below the system folder
    // ("target/a.binding.xml", for "documents": "target").

    // Install, StartModule, LoadTree.
    void Start(std::string_view json = "{}", const Documents& documents = {});

    // Afterwards there is a Host(), whose registry, calls and plug-ins can be arranged before the module sees them.
    void Install(std::string_view json = "{}", const Documents& documents = {});

    // Each installs an empty system if the test has installed none, and starts the local locator. Neither waits.
    void StartModule();
    void StartModule(standin::ProviderEntry entry);

    // Has the tree ask for every item's children, and waits until all is idle.
    void LoadTree();

    // As at the test's end. Another Start may follow.
    void Exit();

    // Changes a document while the module runs.
    void WriteDocument(const std::wstring& name, std::string_view text);

    // The parts.

    standin::Host& Host() { return m_host.value(); }
    standin::FrameworkControl& Framework() { return Host().Framework(); }
    standin::StoreControl& Store() { return Host().Store(); }
    static standin::CallScript& Calls() { return standin::Backends::Calls(); }
    const RedirectedRegistry& Registry() { return Host().Installed().Registry(); }
    standin::RemoteSystem& Remote(std::size_t index = 0) { return *Host().Remotes().at(index); }
    standin::UnattendedFrontEnd& Front() { return m_frontEnd; }

    // Waiting. Messages flow meanwhile.

    void PumpUntil(const std::function<bool()>& condition);
    void WaitUntilIdle(); // never ends while a call is held

    // Items.

    // The first in the tree with that very name, or else the first whose name contains the text.
    standin::NodePtr Item(std::wstring_view name);
    // The same below another item.
    standin::NodePtr Item(const standin::NodePtr& ancestor, std::wstring_view name);
    // Created when need be, whether it is in the tree or not. Null when the provider refuses it.
    standin::NodePtr Category(const GUID& category, const wchar_t* system = nullptr);
    bool HasItem(std::wstring_view name);

    std::wstring TreeText() { return Host().Tree().ToText(); }
    Lines Children(const standin::NodePtr& parent);
    Lines Children(std::wstring_view parent) { return Children(Item(parent)); }

    // What a user does. Each waits until all is idle, except for Begin.

    standin::NodePtr Select(std::wstring_view name);
    void Do(const standin::NodePtr& item, std::wstring_view label); // of its context menu or toolbar
    void Begin(const standin::NodePtr& item, std::wstring_view label);
    void Refresh(const standin::NodePtr& item);
    HRESULT Rename(const standin::NodePtr& item, const std::wstring& name);

    // "Reset", "Save (disabled)", "Help", "  Manual".
    static Lines MenuOf(const standin::NodePtr& item);
    static Lines ToolbarOf(const standin::NodePtr& item);
    static std::wstring ReportOf(const standin::NodePtr& item);
    Lines ViewCaptions(); // of the selected item

    // For the next message box or dialog: "Yes", "secret", "old|new|new", "Delete the associated", or a function.
    void Answer(standin::UnattendedFrontEnd::Answer answer) { m_frontEnd.QueueAnswer(std::move(answer)); }

    // Counted from now and from 1, among the jobs whose names contain the text.
    static void FailQueueJob(std::size_t nth = 1, const std::wstring& name = {}, HRESULT result = E_FAIL);

    // What the module has done since the start or the last ClearRecords.

    std::vector<Notification> Notifications() const;
    std::vector<UINT32> EventsOf(const standin::NodePtr& item) const;
    std::vector<ViewMessage> ViewMessages(std::wstring_view name = {}) const;
    static Lines JobNames(); // also of those that the queue refused
    const std::vector<standin::Prompt>& Prompts() const { return m_prompts; }
    Lines PromptTexts() const;
    void ClearRecords();

    void TearDown() override;

    bool m_startsLocator = true;

private:
    void PrepareStart();
    const standin::TreeItem* FindPlace(const standin::TreeItem* top, std::wstring_view name);
    const standin::TreeItem& PlaceOf(const standin::NodePtr& item);

    void OnNotifyItem(const QZIM& item, UINT32 events, const void* parameter) override;
    void OnSendToViews(const QZIM& item, Delivery delivery, UINT message, WPARAM wParam, LPARAM lParam) override;
    static void OnBadAnswer(const std::wstring& problem);

    mutable std::mutex m_lock; // guards the next two
    std::vector<Notification> m_notifications;
    std::vector<ViewMessage> m_viewMessages;
    std::vector<standin::Prompt> m_prompts;

    standin::UnattendedFrontEnd m_frontEnd{[this](const standin::Prompt& prompt) { m_prompts.push_back(prompt); },
                                           OnBadAnswer};
    std::optional<TempFolder> m_systemFolder;
    std::optional<standin::Host> m_host;
};

} // namespace zx::test
