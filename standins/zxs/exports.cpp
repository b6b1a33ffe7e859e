/*
 * Holds the databases of the local and remote systems in one process-wide list and offers them
 * through exported functions. Load fills the list, Find looks a system up by name, and Open wraps
 * the database it finds in a Configuration. Databases are held by shared pointers, so one that is
 * still in use outlives Unload. The lock guards the list and is let go before a found database is
 * used.
 */
#include "standins/system/names.h"
#include "standins/system/store_control.h"
#include "standins/zxs/configuration.h"

namespace standin
{
namespace
{

class Store final : public StoreControl
{
public:
    static Store& Instance() noexcept
    {
        static Store store;
        return store;
    }

    // Null when there is no such system.
    std::shared_ptr<Database> Find(std::wstring_view system)
    {
        // Callers must not hold the lock already, because it is not recursive.
        const std::lock_guard lock(m_lock);
        for (const std::shared_ptr<Database>& database : m_databases)
        {
            if (IsSameName(database->SystemName(), system))
                return database;
        }
        return nullptr;
    }

    void Load(const SystemDescription& system, CallGate& gate) noexcept override
    {
        const std::lock_guard lock(m_lock);
        // The gate is kept by address, so it must live until Unload.
        activeGate = &gate;
        initializations = 0;
        // The local system comes first and Find answers the first match, so it wins over a remote
        // system of the same name.
        m_databases = {std::make_shared<Database>(system.local)};
        for (const TargetDescription& remote : system.remote)
            m_databases.push_back(std::make_shared<Database>(remote));
    }

    void Unload() noexcept override
    {
        const std::lock_guard lock(m_lock);
        activeGate = nullptr;
        m_databases.clear();
    }

    bool Put(const StoreObjectDescription& object, const std::wstring& system) noexcept override
    {
        const std::shared_ptr<Database> database = Find(system);
        if (database)
            database->Put(object);
        return database != nullptr;
    }

    std::vector<StoreObjectDescription> Objects(const std::wstring& system) noexcept override
    {
        const std::shared_ptr<Database> database = Find(system);
        // An unknown system gives an empty list, just like a system without committed objects.
        return database ? database->CommittedObjects() : std::vector<StoreObjectDescription>();
    }

    bool HasUncommittedChanges(const std::wstring& system) noexcept override
    {
        const std::shared_ptr<Database> database = Find(system);
        return database && database->HasUncommittedChanges();
    }

    void Open(const std::wstring& system, IzxsConfiguration** configuration) noexcept override
    {
        const std::shared_ptr<Database> database = Find(system);
        *configuration = database ? CreateComObject<Configuration>(database).Detach() : nullptr;
    }

    int Initializations() noexcept override { return initializations; }
    std::size_t LiveObjects() noexcept override { return liveObjects; }

    // Atomic because zxsInitialize and zxsFinalize change it without the lock.
    std::atomic<int> initializations = 0;

private:
    std::mutex m_lock; // guards the list
    // Until the first Load there is one database, made from a default description.
    std::vector<std::shared_ptr<Database>> m_databases{std::make_shared<Database>(TargetDescription())};
};

} // namespace
} // namespace standin

using standin::EnterCall;
using standin::Store;

HRESULT __stdcall zxsInitialize(UINT32)
{
    return HostCall([] {
        // The count changes after EnterCall, so a call that ends there with an exception is not
        // counted.
        EnterCall("Store.Initialize");
        ++Store::Instance().initializations;
    });
}

HRESULT __stdcall zxsFinalize()
{
    return HostCall([] {
        EnterCall("Store.Finalize");
        --Store::Instance().initializations;
    });
}

HRESULT __stdcall zxsGetConfiguration(const wchar_t* systemName, UINT32 flags, IzxsConfiguration** configuration)
{
    return HostCall([&] {
        RequireOut(configuration);
        EnterCall("Store.GetConfiguration", systemName, flags);
        // A null name becomes an empty one, because a string cannot be made from null.
        Store::Instance().Open(systemName ? systemName : L"", configuration);
        // Open leaves null for a system that is not in the list.
        return *configuration ? S_OK : HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE);
    });
}

standin::StoreControl* __cdecl zxsGetStandinControl()
{
    return &Store::Instance();
}
