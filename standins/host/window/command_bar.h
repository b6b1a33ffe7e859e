#pragma once

#include "standins/host/core/host.h"

namespace standin
{

// The toolbar with the commands of the selected item and of its active view.
class CommandBar : qz::pkw::Noncopyable
{
public:
    CommandBar(Host& host, HWND parent);

    HWND Handle() const noexcept { return m_control; }

    void ShowCommands();
    void ShowStates() const;

    // Wraps the buttons into that width, and answers the height that they then need.
    int FitInto(int width) const;

    // By command id or by command; null for another.
    const MenuEntry* Find(UINT id) const noexcept;
    const MenuEntry* Find(const GUID& command) const noexcept;

    // On the screen, below the button.
    POINT MenuPosition(UINT id) const;

private:
    Host& m_host;
    HWND m_control;
    Menu m_entries;
};

} // namespace standin
