#include "framework/provider/provider.h"

#include "framework/module/module_state.h"
#include "qz/pkw/osdep/bstr_holder.h"
#include "qz/pkw/osdep/task_memory.h"

namespace
{

// S_FALSE, with the array untouched, for an empty list.
HRESULT HandOutGuids(const std::vector<GUID>& guids, GUID*& array, UINT32& count)
{
    if (guids.empty())
        return S_FALSE;

    array = CopyToTaskArray(guids).Detach();
    count = guids.size();
    return S_OK;
}

} // namespace

InterfaceMap<CzxProvider> CzxProvider::GetInterfaceMap() noexcept
{
    return SimpleInterfaceMap<CzxProvider, IzxProvider, IzxProvider2, IzxProvider3, IzxProvider4, IzxProvider5,
                              IzxQuestionableProvider, IzxObjectDeleter, IzxReportable, IzxTechSupport,
                              IzxBatchPopupMenu, IzxBatchMenu, IzxBatchToolbar, IzxBatchCommand>();
}

HRESULT CzxProvider::Initialize(IUnknown* hostContext, IUnknown*, IUnknown* hostUI, void*) noexcept
{
    return HostCall([&] {
        const auto context = Query<IzxHostContext>(&Require(hostContext));
        auto host = Query<IzxHostUI>(&Require(hostUI));

        const Hallmere::CqzLock lock(m_hostLock);
        m_hostContext = context.Get();
        std::swap(m_host, host);
    });
}

HRESULT CzxProvider::Shutdown() noexcept
{
    // Released after the lock is.
    CqzComPtr<IzxHostUI> host;
    CqzComPtr<IzxHostItemSink> sink;

    const Hallmere::CqzLock lock(m_hostLock);
    m_hostContext = nullptr;
    std::swap(m_host, host);
    std::swap(m_hostItemSink, sink);
    return S_OK;
}

HRESULT CzxProvider::ConfirmExit(BOOL, UINT32* reserved) noexcept
{
    return HostCall([&] { RequireOut(reserved); });
}

HRESULT CzxProvider::SetHostItemSink(IzxHostItemSink* sink) noexcept
{
    const Hallmere::CqzLock lock(m_hostLock);
    if (!m_hostItemSink)
        m_hostItemSink = sink;
    return S_OK;
}

CqzComPtr<IzxHostContext> CzxProvider::GetHostContext() const noexcept
{
    const Hallmere::CqzLock lock(m_hostLock);
    return m_hostContext;
}

CqzComPtr<IzxHostUI> CzxProvider::GetHost() const noexcept
{
    const Hallmere::CqzLock lock(m_hostLock);
    return m_host;
}

CqzComPtr<IzxHostItemSink> CzxProvider::GetHostItemSink() const noexcept
{
    const Hallmere::CqzLock lock(m_hostLock);
    return m_hostItemSink;
}

HRESULT CzxProvider::GetHostService(IzxHostService** service) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(service);
        result = Query<IzxHostService>(GetHost()).Detach();
    });
}

HRESULT CzxProvider::QueryHostContext(IzxHostContext** context) noexcept
{
    return HostCall([&] {
        auto& result = RequireOut(context);
        result = GetHostContext().Detach();
    });
}

HRESULT CzxProvider::GetGlobalValue(UINT32* value) noexcept
{
    return HostCall([&] { Require(value) = GetModuleValue(); });
}

HRESULT CzxProvider::SetGlobalValue(UINT32 value) noexcept
{
    SetModuleValue(value);
    return S_OK;
}

const wchar_t* CzxProvider::GetHelpFilePath() noexcept
{
    const wchar_t* path = L"";
    HostCall([&] { path = GetModuleHelpFilePath(); });
    return path;
}

HRESULT CzxProvider::GetProviderInfo(ProviderInfo* info) noexcept
{
    return HostCall([&] {
        ProviderInfo& record = Require(info);
        record = {ProviderInfo::ItemProviderKind, 0, GetProviderId(), 0, record.hostData, TRUE, TRUE};
    });
}

HRESULT CzxProvider::GetItemTypes(GUID** types, UINT32* count) noexcept
{
    return HostCall([&] {
        UINT32& length = RequireOut(count);
        return HandOutGuids(GetItemTypeGuids(), Require(types), length);
    });
}

HRESULT CzxProvider::GetBindTypes(GUID** types, UINT32* count) noexcept
{
    return HostCall([&] {
        UINT32& length = RequireOut(count);
        return HandOutGuids(GetBindGuids(), Require(types), length);
    });
}

HRESULT CzxProvider::GetItemTypeName(REFGUID type, BSTR* name) noexcept
{
    return HostCall([&] { return OnGetItemTypeName(type, RequireOut(name)); });
}

HRESULT CzxProvider::GetItemTypeRecords(ItemTypeRecord** records, UINT32* count) noexcept
{
    return HostCall([&] {
        RequireOut(records);
        RequireOut(count);
        const std::vector<ItemTypeDescription> types = OnGetItemTypeRecords();
        if (types.empty())
            return S_FALSE;

        // Everything is allocated before anything is handed out.
        auto array = AllocateTaskArray<ItemTypeRecord>(types.size());
        std::vector<std::pair<BstrHolder, TaskMemPtr<GUID>>> copies;
        copies.reserve(types.size());
        for (const ItemTypeDescription& type : types)
            copies.emplace_back(BstrHolder(type.name), CopyToTaskArray(type.guids));

        for (std::size_t i = 0; i < types.size(); ++i)
            array.Get()[i] = {copies[i].first.Detach(), types[i].type, copies[i].second.Detach(),
                              types[i].guids.size()};
        *records = array.Detach();
        *count = types.size();
        return S_OK;
    });
}

HRESULT CzxProvider::GetQuestions(GUID** questions, UINT32** values, UINT32* count) noexcept
{
    return HostCall([&] {
        RequireOut(questions);
        RequireOut(values);
        RequireOut(count);

        std::vector<GUID> ids;
        std::vector<UINT32> numbers;
        HRESULT answer = S_FALSE;
        if (FAILED(HostCall([&] { answer = OnGetQuestions(ids, numbers); })) || ids.size() != numbers.size())
            return E_FAIL;

        *count = ids.size();
        if (answer != S_OK || ids.empty())
            return S_FALSE;

        auto idArray = CopyToTaskArray(ids);
        *values = CopyToTaskArray(numbers).Detach();
        *questions = idArray.Detach();
        return S_OK;
    });
}

HRESULT CzxProvider::Reserved12(UINT32* first, UINT32* second, void*) noexcept
{
    return HostCall([&] {
        RequireOut(first);
        RequireOut(second);
    });
}

HRESULT CzxProvider::Reserved18(UINT32* value) noexcept
{
    return HostCall([&] { RequireOut(value); });
}
