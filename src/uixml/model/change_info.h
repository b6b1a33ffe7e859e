#pragma once

#include "uixml/model/model_object.h"

#include <cstdint>
#include <map>

namespace qz::wdr::uixml
{

class CommandDefinition;

enum class Change : std::int32_t
{
    Visible = 0,
    Writable = 1,
    Enable = 2,
    Text = 3, // the caption of a property, the text of a message
    Severity = 4,
};

using Changes = std::map<Change, Utf8String>;

// What the rules changed of one target in the current pass.
class IChangeInfo : public pkw::RefCountedThreadSafePolicy
{
public:
    const Changes& GetChanges() const { return m_changes; }
    void Clear() noexcept { m_changes.clear(); }

    // The first text that a pass gives to a change stays.
    void AddChanges(const Changes& changes) { m_changes.insert(changes.begin(), changes.end()); }

private:
    Changes m_changes;
};

class PropertyChangeInfo final : public IChangeInfo
{
};

class MessageChangeInfo final : public IChangeInfo
{
};

class CommandChangeInfo final : public IChangeInfo
{
public:
    // Only the first call counts. Until then the defaults are false.
    void SetDefaults(const CommandDefinition& command);

    bool IsVisible() const { return IsSet(Change::Visible, m_defaultVisible); }
    bool IsEnabled() const { return IsSet(Change::Enable, m_defaultEnable); }

private:
    bool IsSet(Change change, bool unchanged) const;

    bool m_defaultsSet = false;
    bool m_defaultVisible = false;
    bool m_defaultEnable = false;
};

// By the target's parsed id, ignoring case. The prefix of the id tells the class of the record, which is never null.
using ChangeInfoMap = std::map<NarrowString, IntrusivePtr<IChangeInfo>>;

} // namespace qz::wdr::uixml
