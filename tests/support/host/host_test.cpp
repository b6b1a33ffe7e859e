#include "tests/support/host/host_test.h"

#include "standins/host/core/text.h"

#include <fstream>

using namespace standin;

namespace zx::test
{
namespace
{

constexpr int MessageNameCapacity = 64;

[[noreturn]] void Fail(const std::wstring& problem)
{
    throw std::runtime_error(ToUtf8(problem));
}

bool IsLocalDocument(const std::wstring& name)
{
    return name.find(L'/') == name.npos;
}

} // namespace

void HostTest::Start(std::string_view json, const Documents& documents)
{
    Install(json, documents);
    StartModule();
    LoadTree();
}

void HostTest::Install(std::string_view json, const Documents& documents)
{
    const TempFolder& folder = m_systemFolder.emplace();
    for (const auto& [name, text] : documents)
        folder.Write((IsLocalDocument(name) ? DocumentsSubfolder + (L'\\' + name) : name).c_str(), text);
    m_host.emplace(ParseSystem(json, folder.Path().View()), m_frontEnd, static_cast<HostListener*>(this));
}

void HostTest::PrepareStart()
{
    if (!m_host)
        Install();
    if (m_startsLocator)
        Host().Installed().StartLocalLocator();
}

void HostTest::StartModule()
{
    PrepareStart();
    Host().Start();
}

void HostTest::StartModule(ProviderEntry entry)
{
    PrepareStart();
    Host().Start(entry);
}

void HostTest::LoadTree()
{
    Host().Tree().Load();
    WaitUntilIdle();
}

void HostTest::Exit()
{
    if (m_host)
    {
        EXPECT_THAT(Host().Stop(), testing::IsEmpty());
    }
    m_host.reset();
    m_systemFolder.reset();
}

void HostTest::TearDown()
{
    Exit();
    if (!HasFailure())
    {
        EXPECT_EQ(m_frontEnd.UnusedAnswers(), 0U) << "an answer was queued that nothing asked for";
    }
}

void HostTest::WriteDocument(const std::wstring& name, std::string_view text)
{
    if (IsLocalDocument(name))
        std::ofstream(Host().Installed().DocumentsFolder() / name, std::ios::binary) << text;
    else
        m_systemFolder.value().Write(name.c_str(), text);
}

void HostTest::PumpUntil(const std::function<bool()>& condition)
{
    if (!PumpMessagesUntil(condition, Patience))
    {
        Fail(L"waited in vain, with " + std::to_wstring(Host().Jobs().Pending()) + L" jobs pending and this tree:\n" +
             TreeText());
    }
}

void HostTest::WaitUntilIdle()
{
    PumpUntil([this] { return Host().IsIdle(); });
}

const TreeItem* HostTest::FindPlace(const TreeItem* top, std::wstring_view name)
{
    const ItemTree& tree = Host().Tree();
    const TreeItem* exact = tree.FindIf([&](const TreeItem& item) { return &item != top && item.name == name; }, top);
    const auto contains = [&](const TreeItem& item) { return &item != top && item.name.find(name) != name.npos; };
    return exact ? exact : tree.FindIf(contains, top);
}

const TreeItem& HostTest::PlaceOf(const NodePtr& item)
{
    const TreeItem* place = Host().Tree().Find(item.Get());
    if (!place)
        Fail(L"the item is not in this tree:\n" + TreeText());
    return *place;
}

NodePtr HostTest::Item(std::wstring_view name)
{
    return Item(nullptr, name);
}

NodePtr HostTest::Item(const NodePtr& ancestor, std::wstring_view name)
{
    const TreeItem* place = FindPlace(ancestor ? &PlaceOf(ancestor) : nullptr, name);
    if (!place)
        Fail(L"there is no \"" + std::wstring(name) + L"\" in this tree:\n" + TreeText());
    return place->node;
}

NodePtr HostTest::Category(const GUID& category, const wchar_t* system)
{
    return Host().Items().Get(CQZIM(ItemType::Category, category, system));
}

bool HostTest::HasItem(std::wstring_view name)
{
    return FindPlace(nullptr, name) != nullptr;
}

Lines HostTest::Children(const NodePtr& parent)
{
    Lines names;
    for (const auto& child : PlaceOf(parent).children)
    {
        if (child->IsVisible())
            names.push_back(child->name);
    }
    return names;
}

NodePtr HostTest::Select(std::wstring_view name)
{
    NodePtr item = Item(name);
    Host().Selected().Select(item);
    WaitUntilIdle();
    return item;
}

void HostTest::Do(const NodePtr& item, std::wstring_view label)
{
    Begin(item, label);
    WaitUntilIdle();
}

void HostTest::Begin(const NodePtr& item, std::wstring_view label)
{
    const std::optional<MenuEntry> entry = FindCommand(item.Get(), label);
    if (!entry || !entry->IsEnabled())
        Fail(item->Name() + L" has no enabled entry \"" + std::wstring(label) + L'"');
    Host().Run(*entry);
}

void HostTest::Refresh(const NodePtr& item)
{
    Host().Refresh(*item);
    WaitUntilIdle();
}

HRESULT HostTest::Rename(const NodePtr& item, const std::wstring& name)
{
    const HRESULT result = Host().Rename(*item, name);
    WaitUntilIdle();
    return result;
}

Lines HostTest::MenuOf(const NodePtr& item)
{
    return MenuToLines(ReadMenu(item.Get(), MenuKind::Popup));
}

Lines HostTest::ToolbarOf(const NodePtr& item)
{
    return MenuToLines(ReadMenu(item.Get(), MenuKind::Toolbar));
}

std::wstring HostTest::ReportOf(const NodePtr& item)
{
    return ReadReport(item.Get()).ToText();
}

Lines HostTest::ViewCaptions()
{
    Lines captions;
    for (const ItemView& view : Host().Selected().Views())
        captions.push_back(view.caption);
    return captions;
}

void HostTest::FailQueueJob(std::size_t nth, const std::wstring& name, HRESULT result)
{
    Calls().FailNth(nth, {"Host.QueueJob", name}, result);
}

std::vector<Notification> HostTest::Notifications() const
{
    const std::scoped_lock lock(m_lock);
    return m_notifications;
}

std::vector<UINT32> HostTest::EventsOf(const NodePtr& item) const
{
    std::vector<UINT32> events;
    for (const Notification& notification : Notifications())
    {
        if (notification.item == item->Id())
            events.push_back(notification.events);
    }
    return events;
}

std::vector<ViewMessage> HostTest::ViewMessages(std::wstring_view name) const
{
    const std::scoped_lock lock(m_lock);
    std::vector<ViewMessage> messages = m_viewMessages;
    std::erase_if(messages, [&](const ViewMessage& message) { return !name.empty() && message.name != name; });
    return messages;
}

Lines HostTest::JobNames()
{
    return Calls().Arguments("Host.QueueJob");
}

Lines HostTest::PromptTexts() const
{
    Lines texts;
    for (const Prompt& prompt : m_prompts)
        texts.push_back(prompt.text);
    return texts;
}

void HostTest::ClearRecords()
{
    Calls().ClearLog();
    m_prompts.clear();
    const std::scoped_lock lock(m_lock);
    m_notifications.clear();
    m_viewMessages.clear();
}

void HostTest::OnNotifyItem(const QZIM& item, UINT32 events, const void* parameter)
{
    const std::scoped_lock lock(m_lock);
    m_notifications.push_back({item, events, parameter ? *static_cast<const GUID*>(parameter) : GUID_NULL});
}

void HostTest::OnSendToViews(const QZIM& item, Delivery delivery, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Registered messages and clipboard formats share one table of names.
    wchar_t name[MessageNameCapacity]{};
    ::GetClipboardFormatNameW(message, name, MessageNameCapacity);

    ViewMessage record{item, delivery, name, wParam, lParam};
    if (record.name == MessageName::OperationStarted)
        record.operation = static_cast<DeviceOperation>(wParam);
    if (record.name == MessageName::OperationCompleted)
    {
        const auto& outcome = *reinterpret_cast<const OperationResult*>(lParam);
        record.operation = outcome.operation;
        record.result = outcome.result;
        record.detail = outcome.detail ? outcome.detail : L"";
    }

    const std::scoped_lock lock(m_lock);
    m_viewMessages.push_back(std::move(record));
}

void HostTest::OnBadAnswer(const std::wstring& problem)
{
    ADD_FAILURE() << ToUtf8(problem);
}

} // namespace zx::test
