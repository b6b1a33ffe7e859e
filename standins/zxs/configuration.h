#pragma once

#include "standins/zxs/database.h"
#include "standins/zxs/error_info.h"

namespace standin
{

// An open store.
class Configuration : public IzxsConfiguration,
                      public IzxsObjectFinder,
                      public IzxsResourceExperts,
                      public IzxsErrorSource,
                      public IzxsComponentInfo,
                      public IzxsDriverInfo,
                      public ErrorReporter
{
public:
    explicit Configuration(std::shared_ptr<Database> database) : m_database(std::move(database)) {}

    QZ_COM_DECLARE_UNKNOWN;
    static InterfaceMap<Configuration> GetInterfaceMap() noexcept;

    Database& Data() const noexcept { return *m_database; }

    STDMETHODIMP Commit(UINT32 reserved1, UINT32 reserved2) noexcept override;
    STDMETHODIMP Rollback() noexcept override;
    STDMETHODIMP RemoveObject(GUID id, IUnknown** removed) noexcept override;
    STDMETHODIMP CreateObjectQuery(REFGUID category, BOOL withDerived, UINT32 reserved,
                                   IzxsObjectQuery** query) noexcept override;
    STDMETHODIMP GetObject(REFGUID id, IzxsObject** object) noexcept override;
    STDMETHODIMP EnumObjects(IzxsObjectQuery* query, IEnumGUID** ids) noexcept override;
    STDMETHODIMP RunResourceExperts(UINT32 reserved1, UINT32 reserved2) noexcept override;
    STDMETHODIMP GetMachineName(wchar_t** name) noexcept override;

    STDMETHODIMP FindObjects(IzxsObjectQuery* query, IEnumUnknown** objects) noexcept override;
    STDMETHODIMP RunResourceExpertsForObjects(UINT32 classCount, const GUID* classes, UINT32 reserved1,
                                              UINT32 reserved2) noexcept override;
    STDMETHODIMP GetExpertState(UINT32* state) noexcept override;
    STDMETHODIMP GetLastError() noexcept override;
    STDMETHODIMP GetComponentNumber(const wchar_t* component, UINT32* number) noexcept override;
    STDMETHODIMP GetTimedOutPlugin(wchar_t** name) noexcept override;

private:
    template <class Body, class... Arguments>
    static HRESULT Call(std::string_view name, Body body, const Arguments&... arguments) noexcept;

    std::shared_ptr<Database> m_database;
};

// A handle on the object with that id.
CqzComPtr<IzxsObject> OpenObject(Configuration& configuration, const GUID& id);

} // namespace standin
