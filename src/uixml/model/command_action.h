#pragma once

#include "uixml/model/arg_segment.h"

namespace qz::wdr::uixml
{

// What a command does. The model only builds the texts; the device item opens the page or starts the program.
class CommandAction : public ModelObject
{
public:
    void ResolveConstants(const Constants& constants);

    PointerList<ArgSegmentDefinition> segments;
};

class BrowseAction final : public CommandAction
{
public:
    // Throws InvalidArgument when the address comes out empty, and whatever a segment throws.
    WideString GetTarget(ISysItemProperties* item) const;

    void Write(XmlWriter& writer) const override;
};

class LaunchAction final : public CommandAction
{
public:
    // Looks the application up at once, and passes on the strategy's exception when it is not registered.
    LaunchAction(NarrowString applicationId, const ILaunchStrategy* strategy);

    // Empty when the registered path names no file.
    const WideString& GetApplicationPath() const { return m_path; }

    // A value of the item stays inside the argument in which the template puts it.
    WideString GetArguments(ISysItemProperties* item) const;

    void Write(XmlWriter& writer) const override;

    const NarrowString appId;

private:
    WideString m_path;
};

} // namespace qz::wdr::uixml
