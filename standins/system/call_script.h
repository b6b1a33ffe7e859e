#pragma once

#include "standins/system/call_gate.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace standin
{

// Chooses calls: "Framework.Connect" by name, "Store." a whole family, "" every call. With an argument, only those
// whose arguments contain that text.
struct CallPattern
{
    CallPattern(const char* callName = "", std::wstring text = {}) : name(callName), argument(std::move(text)) {}

    bool Matches(std::string_view callName, std::wstring_view arguments) const noexcept;
    bool operator==(const CallPattern&) const = default;

    std::string name;
    std::wstring argument;
};

// Slows, holds and fails the calls into the stand-ins, and remembers them. Any thread may use it.
class CallScript final : public CallGate
{
public:
    static constexpr std::size_t Always = SIZE_MAX;
    static constexpr std::size_t LogLength = 4096;
    static constexpr std::chrono::seconds Patience{60};

    // The result may also be a success code such as S_FALSE. The detail reaches calls that have such an out.
    void Fail(CallPattern calls, HRESULT result = E_FAIL, std::size_t times = Always, std::wstring detail = {});

    // Fails the nth matching call from now, counted from 1.
    void FailNth(std::size_t n, CallPattern calls = {}, HRESULT result = E_FAIL);
    std::size_t InjectedFailures() const;

    // Shows the name of every call to the chooser, one at a time, and fails those that it picks with E_FAIL. It stays
    // until it is replaced or the script is reset, so it also sees the calls of an exit.
    using Chooser = std::function<bool(std::string_view name)>;
    void FailChosen(Chooser chooser);

    void Delay(CallPattern calls, std::chrono::milliseconds time);

    // The calls wait, before they do anything, until they are released.
    void Hold(CallPattern calls);

    // Runs on the calling thread at the start of each matching call.
    void OnCall(CallPattern calls, std::function<void()> action);

    // Drops the rules that were given this very pattern, and lets their calls go on.
    void Release(const CallPattern& calls);
    void ReleaseAll();

    // The log holds the latest calls, each from its start. Quiet calls are left out unless asked for.
    enum class Logging
    {
        Nothing,
        Operations,
        Everything
    };
    void SetLogging(Logging logging);
    void ClearLog();

    std::vector<std::wstring> Arguments(const CallPattern& calls) const;
    std::vector<std::string> Names(const CallPattern& calls = {}) const;
    std::size_t Count(const CallPattern& calls) const { return Arguments(calls).size(); }

    // Until the log holds that many. It pumps no messages.
    bool WaitFor(const CallPattern& calls, std::size_t count = 1, std::chrono::milliseconds limit = Patience) const;

    // Back to no rules and an empty log.
    void Reset();

    CallVerdict Enter(std::string_view name, std::wstring_view arguments) noexcept override;
    HRESULT EnterQuietly(std::string_view name) noexcept override;

private:
    struct Rule
    {
        CallPattern calls;
        std::size_t skip = 0;
        std::size_t times = Always;
        CallVerdict verdict;
        std::chrono::milliseconds delay{};
        bool holds = false;
        std::function<void()> action;
        std::uint64_t id = 0;
    };

    struct Call
    {
        std::string name;
        std::wstring arguments;
    };

    void Add(Rule rule);
    void OnScriptChanged();
    std::vector<Rule> Admit(std::string_view name, std::wstring_view arguments, Logging loggedFrom);
    CallVerdict Play(std::string_view name, std::wstring_view arguments, Logging loggedFrom) noexcept;

    std::atomic<bool> m_wantsQuietCalls = false;

    mutable std::mutex m_lock; // guards the rest
    mutable std::condition_variable m_changed;
    std::vector<Rule> m_rules;
    std::uint64_t m_lastRuleId = 0;
    Chooser m_chooser;
    std::size_t m_injectedFailures = 0;
    Logging m_logging = Logging::Operations;
    std::deque<Call> m_log;
};

} // namespace standin
