#pragma once

#include "qz/pkw/noncopyable.h"
#include "sysitem/system_address.h"
#include "uixml/model/binding.h"
#include "uixml/model/item_definition.h"
#include "uixml/model/launch_strategy.h"
#include "uixml/result.h"

#include <map>
#include <vector>

namespace qz::wdr::uixml
{

// Answers which definitions describe the items of one target system. The local system's documents come from files,
// any other's from its system web server.
//
// It has no lock: the owner serializes all calls. Failures without a UixmlResult leave as exceptions: those of the
// support library (a number out of range in a document, an application that is not registered, no shared folder) and
// the HRESULT of a failed attribute read.
class XmlItemManager : pkw::Noncopyable
{
public:
    // An empty language stands for the user's UI language; without a strategy, applications are found in the registry.
    XmlItemManager(SystemAddress hostDescriptor, const NarrowString& language,
                   IntrusivePtr<ILaunchStrategy> launchStrategy = nullptr);

    bool HasBindings() const noexcept { return !m_bindings.empty(); }

    // Appends the system's bindings. Those that precede an XML error stay; after an exception none is added.
    UixmlResult LoadBindings();

    // Evaluates every binding on the item and remembers the outcome under the item's key. Answers whether any applies.
    bool UpdateItemBindings(ISysItemProperties* item, bool* changed = nullptr);

    void RekeyItem(const WideString& oldKey, const WideString& newKey);

    // A new merge of the definitions that were last bound to the item. Those not yet cached cost one request in all.
    UixmlResult GetItemDefinition(ISysItemProperties* item, IntrusivePtr<ItemDefinition>& definition);

private:
    using BindingIds = std::vector<NarrowString>;

    bool ReadsLocalFiles() const noexcept { return m_hostDescriptor.kind == AddressKind::Local; }
    UixmlResult Request(const NarrowString& path, NarrowString& document) const;
    UixmlResult FetchBindings(NarrowString& document) const;
    UixmlResult FetchDefinitions(const std::vector<WideString>& names, NarrowString& document) const;

    bool StoreItemBindings(const WideString& key, BindingIds ids);
    std::vector<WideString> FindMissingDefinitions(const BindingIds& ids) const;
    UixmlResult CacheDefinitions(const std::vector<WideString>& names);
    UixmlResult CacheAndMergeDefinitions(const BindingIds& ids, ISysItemProperties* item,
                                         IntrusivePtr<ItemDefinition>& definition);

    const SystemAddress m_hostDescriptor;
    const NarrowString m_baseUrl;
    const NarrowString m_language;
    const IntrusivePtr<ILaunchStrategy> m_launchStrategy;

    PointerList<Binding> m_bindings;
    std::map<WideString, BindingIds> m_itemBindings;                      // by item key
    std::map<WideString, IntrusivePtr<ItemDefinition>> m_definitionCache; // by definition name
};

} // namespace qz::wdr::uixml
