/*
 * Plays a script of rules against named calls: each call that enters may be logged, is matched
 * against the rules, and is then delayed, held, made to run an action or answered with a scripted
 * result. Admit does the bookkeeping under m_lock and hands copies of the matching rules to Play,
 * which carries them out. Whatever adds or drops a rule ends in OnScriptChanged, which wakes the
 * waiting calls and works out anew whether quiet calls need the full path. WaitFor sleeps on the
 * same condition variable and watches the log.
 */
#include "standins/system/call_script.h"

#include "qz/pkw/osdep/hresult.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace standin
{

bool CallPattern::Matches(std::string_view callName, std::wstring_view arguments) const noexcept
{
    // An empty name, or one that ends in a dot, is a prefix: "Framework." takes
    // "Framework.Connect", while "Framework.Connect" takes only itself. An empty argument is found
    // in every text, so it excludes nothing.
    const bool isFamily = name.empty() || name.ends_with('.');
    return (isFamily ? callName.starts_with(name) : callName == name) && arguments.find(argument) != arguments.npos;
}

void CallScript::Fail(CallPattern calls, HRESULT result, std::size_t times, std::wstring detail)
{
    Add({.calls = std::move(calls), .times = times, .verdict = {result, std::move(detail)}});
}

void CallScript::FailNth(std::size_t n, CallPattern calls, HRESULT result)
{
    // With n = 3 the rule lets 2 calls pass, applies to the third and is then spent, because Admit
    // counts skip down to 0 before it touches times.
    Add({.calls = std::move(calls), .skip = n - 1, .times = 1, .verdict = {result}});
}

void CallScript::FailChosen(Chooser chooser)
{
    const std::lock_guard lock(m_lock);
    m_chooser = std::move(chooser);
    OnScriptChanged();
}

void CallScript::Delay(CallPattern calls, std::chrono::milliseconds time)
{
    Add({.calls = std::move(calls), .delay = time});
}

void CallScript::Hold(CallPattern calls)
{
    Add({.calls = std::move(calls), .holds = true});
}

void CallScript::OnCall(CallPattern calls, std::function<void()> action)
{
    Add({.calls = std::move(calls), .action = std::move(action)});
}

void CallScript::Add(Rule rule)
{
    const std::scoped_lock lock(m_lock);
    // Ids start at 1 and go on counting even after Reset, so a call that still waits on a dropped
    // rule cannot take a new rule for its own.
    rule.id = ++m_lastRuleId;
    m_rules.push_back(std::move(rule));
    OnScriptChanged();
}

void CallScript::Release(const CallPattern& calls)
{
    const std::scoped_lock lock(m_lock);
    // Erasing a rule is what frees its calls, since Play waits for the id to vanish. The pattern
    // must be equal, not just overlap: releasing "Framework." leaves a hold on "Framework.Connect"
    // in place.
    std::erase_if(m_rules, [&](const Rule& rule) { return rule.calls == calls; });
    OnScriptChanged();
}

void CallScript::ReleaseAll()
{
    const std::scoped_lock lock(m_lock);
    m_rules.clear();
    OnScriptChanged();
}

void CallScript::SetLogging(Logging logging)
{
    const std::scoped_lock lock(m_lock);
    m_logging = logging;
    OnScriptChanged();
}

void CallScript::ClearLog()
{
    const std::scoped_lock lock(m_lock);
    m_log.clear();
}

void CallScript::Reset()
{
    const std::scoped_lock lock(m_lock);
    m_rules.clear();
    m_chooser = nullptr;
    m_log.clear();
    m_injectedFailures = 0;
    m_logging = Logging::Operations;
    OnScriptChanged();
}

void CallScript::OnScriptChanged()
{
    // A script that only slows an expert must not slow every attribute read as well.
    const auto concernsQuietCalls = [](const Rule& rule) {
        // The empty pattern has neither prefix, so a rule for every call does switch the quiet
        // calls on.
        return !rule.calls.name.starts_with("Framework.") && !rule.calls.name.starts_with("Store.");
    };
    // EnterQuietly reads this without the lock, which keeps the frequent calls cheap when no rule
    // is meant for them.
    m_wantsQuietCalls =
        m_chooser || m_logging == Logging::Everything || std::ranges::any_of(m_rules, concernsQuietCalls);
    m_changed.notify_all();
}

std::size_t CallScript::InjectedFailures() const
{
    const std::scoped_lock lock(m_lock);
    return m_injectedFailures;
}

std::vector<std::wstring> CallScript::Arguments(const CallPattern& calls) const
{
    const std::scoped_lock lock(m_lock);
    std::vector<std::wstring> arguments;
    for (const Call& call : m_log)
    {
        if (calls.Matches(call.name, call.arguments))
            arguments.push_back(call.arguments);
    }
    return arguments;
}

std::vector<std::string> CallScript::Names(const CallPattern& calls) const
{
    const std::scoped_lock lock(m_lock);
    std::vector<std::string> names;
    for (const Call& call : m_log)
    {
        if (calls.Matches(call.name, call.arguments))
            names.push_back(call.name);
    }
    return names;
}

bool CallScript::WaitFor(const CallPattern& calls, std::size_t count, std::chrono::milliseconds limit) const
{
    const auto matches = [&](const Call& call) { return calls.Matches(call.name, call.arguments); };
    std::unique_lock lock(m_lock);
    // Only calls still in the log count. While logging is off nothing is added, so the wait lasts
    // until its limit unless enough calls are there already.
    return m_changed.wait_for(lock, limit,
                              [&] { return std::cmp_greater_equal(std::ranges::count_if(m_log, matches), count); });
}

CallVerdict CallScript::Enter(std::string_view name, std::wstring_view arguments) noexcept
{
    return Play(name, arguments, Logging::Operations);
}

HRESULT CallScript::EnterQuietly(std::string_view name) noexcept
{
    // A quiet call brings no arguments, so a pattern that has an argument never matches it.
    return m_wantsQuietCalls ? Play(name, {}, Logging::Everything).result : S_OK;
}

// Logs the call and answers the rules that apply to it.
std::vector<CallScript::Rule> CallScript::Admit(std::string_view name, std::wstring_view arguments, Logging loggedFrom)
{
    const std::scoped_lock lock(m_lock);
    // The order of the Logging values matters: a quiet call passes Everything, and is therefore
    // left out at Operations.
    if (m_logging >= loggedFrom)
    {
        if (m_log.size() == LogLength)
            m_log.pop_front();
        m_log.push_back({std::string(name), std::wstring(arguments)});
        m_changed.notify_all();
    }

    std::vector<Rule> rules;
    // The chooser runs under m_lock, so it must not call back into this script. Its failure goes
    // to the front of the list and so wins over the results of the rules.
    if (m_chooser && m_chooser(name))
    {
        ++m_injectedFailures;
        rules.push_back({.verdict = {E_FAIL}});
    }
    for (Rule& rule : m_rules)
    {
        // A spent rule stays in the list with times at 0 until it is released.
        if (rule.times == 0 || !rule.calls.Matches(name, arguments))
            continue;
        if (rule.skip > 0)
        {
            --rule.skip;
            continue;
        }
        rule.times -= rule.times == Always ? 0 : 1;
        // This counts rules, not calls: a call that meets two failing rules adds 2.
        m_injectedFailures += FAILED(rule.verdict.result) ? 1 : 0;
        rules.push_back(rule);
    }
    return rules;
}

CallVerdict CallScript::Play(std::string_view name, std::wstring_view arguments, Logging loggedFrom) noexcept
{
    CallVerdict verdict;
    const HRESULT result = HostCall([&] {
        for (const Rule& rule : Admit(name, arguments, loggedFrom))
        {
            // No lock is held here, so an action may itself add or release rules.
            if (rule.action)
                rule.action();
            // The first result other than S_OK stands, but the later rules still run their actions
            // and waits.
            if (verdict.result == S_OK)
                verdict = rule.verdict;

            // It reads m_rules, so it needs the lock, which the waits hold whenever they call it.
            // They ask before they sleep, so a rule released since Admit does not block, and a
            // release also cuts a delay short.
            const auto isReleased = [&] { return std::ranges::count(m_rules, rule.id, &Rule::id) == 0; };
            std::unique_lock lock(m_lock);
            if (rule.holds)
                m_changed.wait(lock, isReleased);
            else if (rule.delay.count() > 0)
                m_changed.wait_for(lock, rule.delay, isReleased);
        }
    });
    // A failure of the playing itself replaces whatever verdict the rules had given.
    return FAILED(result) ? CallVerdict{result} : std::move(verdict);
}

} // namespace standin
