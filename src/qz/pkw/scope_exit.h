#pragma once

#include "qz/pkw/noncopyable.h"

#include <utility>

namespace qz::pkw
{

// Runs an action on every way out of a scope, unless it was dismissed. The action must not throw.
template <class Action>
class [[nodiscard]] ScopeExit : Noncopyable
{
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}

    ~ScopeExit()
    {
        if (m_armed)
            m_action();
    }

    void Dismiss() noexcept { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};

} // namespace qz::pkw
