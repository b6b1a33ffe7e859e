#include "sdk/result_codes.h"
#include "standins/qzsysapi/collection.h"
#include "standins/qzsysapi/framework.h"
#include "standins/system/list_enumerator.h"
#include "standins/system/names.h"

namespace standin
{
namespace
{

class Expert : public ISysExpert, public CountedObject
{
public:
    explicit Expert(std::wstring name) : m_name(std::move(name)) {}

    static InterfaceMap<Expert> GetInterfaceMap() noexcept { return SimpleInterfaceMap<Expert, ISysExpert>(); }

    STDMETHODIMP GetName(BSTR* name) noexcept override
    {
        return QuietCall("Expert.GetName", [&] {
            auto& result = RequireOut(name);
            result = BstrHolder(m_name.c_str()).Detach();
        });
    }

private:
    std::wstring m_name;
};

// It follows the system, so an expert that arrives after the connection is found by the next walk.
class ExpertEnumerator : public ISysExpertEnumerator, public CountedObject
{
public:
    explicit ExpertEnumerator(std::wstring system, std::size_t position = 0)
        : m_system(std::move(system)), m_position(position)
    {
    }

    static InterfaceMap<ExpertEnumerator> GetInterfaceMap() noexcept
    {
        return SimpleInterfaceMap<ExpertEnumerator, ISysExpertEnumerator>();
    }

    STDMETHODIMP Next(ULONG count, ISysExpert** experts, ULONG* fetched) noexcept override
    {
        return QuietCall("Expert.Next", [&] {
            const Hardware hardware;
            std::vector<CqzComPtr<ISysExpert>> all;
            if (const Target* target = hardware.FindTarget(m_system))
            {
                for (const std::wstring& name : target->Experts())
                    all.push_back(CreateComObject<Expert>(name));
            }
            return FetchNext(all, m_position, count, experts, fetched);
        });
    }

    STDMETHODIMP Reset() noexcept override
    {
        return QuietCall("Expert.Reset", [&] { m_position = 0; });
    }

    STDMETHODIMP Clone(ISysExpertEnumerator** clone) noexcept override
    {
        return QuietCall("Expert.Clone", [&] {
            auto& result = RequireOut(clone);
            result = CreateComObject<ExpertEnumerator>(m_system, m_position).Detach();
        });
    }

private:
    std::wstring m_system;
    std::size_t m_position;
};

} // namespace

Framework::~Framework()
{
    Hardware::Notifications().Register(this, {}, nullptr, nullptr);
}

InterfaceMap<Framework> Framework::GetInterfaceMap() noexcept
{
    using Entry = InterfaceEntry<Framework>;
    static constexpr Entry Map[] = {Entry::Simple<ISysFramework>(), Entry::Simple<ISysDiscovery>(),
                                    Entry::Function<ISysSession, &Framework::QuerySession>()};
    return Map;
}

// A test fails it for a framework that runs no device commands.
HRESULT Framework::QuerySession(REFIID, void** out) noexcept
{
    return QuietCall("Session.Query", [&] {
        static_cast<ISysSession*>(this)->AddRef();
        *out = static_cast<ISysSession*>(this);
    });
}

HRESULT Framework::SetTimeout(const wchar_t* systemPath, UINT32 milliseconds) noexcept
{
    return HostCall([&] {
        EnterCall("Framework.SetTimeout", systemPath, milliseconds);
        const Hardware hardware;
        if (Target* target = hardware.FindTarget(&Require(systemPath)))
            target->timeout = milliseconds;
    });
}

HRESULT Framework::Connect(const wchar_t* systemPath, ISysExpertEnumerator** experts) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(experts);
        EnterCall("Framework.Connect", systemPath);
        result = CreateComObject<ExpertEnumerator>(Hardware().Reach(&Require(systemPath)).Name()).Detach();
    });
}

HRESULT Framework::FindItems(const wchar_t* expertPath, ISysItemEnumerator** items) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(items);
        EnterCall("Framework.FindItems", expertPath);
        const std::wstring_view path = &Require(expertPath);
        const std::size_t separator = path.rfind(L'/');
        if (separator == path.npos)
            ThrowHResult(SysResult::MalformedMoniker);

        const Hardware hardware;
        Target& target = hardware.Reach(path.substr(0, separator));
        std::vector<CqzComPtr<Item>> found;
        for (Device& device : target.Devices())
        {
            if (IsSameName(device.report->expert, path.substr(separator + 1)))
                found.push_back(target.MakeItem({&device}));
        }
        result = CreateComObject<Collection>(std::move(found)).Detach();
    });
}

HRESULT Framework::RegisterNotifications(const wchar_t* systemPath, IzxSysNotificationHandler* handler,
                                         void* context) noexcept
{
    return HostCall([&] {
        // Ending a registration cannot fail: its caller has no other way to make its context safe to free.
        if (!systemPath)
        {
            AskGate("Framework.RegisterNotifications", systemPath);
            return Hardware::Notifications().Register(this, {}, nullptr, nullptr);
        }

        // A registration outlasts the time for which its system cannot be reached.
        EnterCall("Framework.RegisterNotifications", systemPath);
        std::wstring system = [&] {
            const Hardware hardware;
            const Target* target = hardware.FindTarget(systemPath);
            return target ? target->Name() : systemPath;
        }();
        Hardware::Notifications().Register(this, std::move(system), &Require(handler), context);
    });
}

HRESULT Framework::Resolve(const wchar_t* name, ISysItem** item) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(item);
        EnterCall("Framework.Resolve", name);
        const ItemKey key = ItemKey::Parse(name);

        const Hardware hardware;
        Target& target = hardware.Reach(key.address);
        result = target.MakeItem(Hardware::Named(target, key)).Detach();
    });
}

HRESULT Framework::RefreshItemProperties(ISysItem* item, UINT32 count, const AttributeId* ids, UINT32) noexcept
{
    return HostCall([&] {
        Item& own = Item::From(item);
        const std::wstring key = own.Key();
        EnterCall("Framework.RefreshItemProperties", key, count);

        const Hardware hardware;
        Reports reports;
        for (const Device* device : hardware.Locate(key.c_str()).entries)
            reports.push_back(device->report);
        own.Refresh(reports, {count ? &Require(ids) : nullptr, count});
    });
}

} // namespace standin
