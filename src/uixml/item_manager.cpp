#include "uixml/item_manager.h"

#include "sdk/attribute_ids.h"
#include "sysitem/item_attributes.h"
#include "uixml/http_getter.h"
#include "uixml/local_documents.h"
#include "uixml/model/merge.h"
#include "uixml/parser/parser.h"
#include "uixml/server_url.h"
#include "uixml/ui_language.h"

#include <algorithm>
#include <new>

namespace qz::wdr::uixml
{

namespace
{

constexpr std::chrono::seconds RequestTimeout{5};

std::optional<WideString> ReadItemKey(ISysItemProperties* item)
{
    return item ? ItemAttributes(item).String(attr::ItemKey) : std::nullopt;
}

} // namespace

XmlItemManager::XmlItemManager(SystemAddress hostDescriptor, const NarrowString& language,
                               IntrusivePtr<ILaunchStrategy> launchStrategy)
    : m_hostDescriptor(std::move(hostDescriptor)), m_baseUrl(MakeBaseUrl(m_hostDescriptor)),
      m_language(language.IsEmpty() ? GetUserUiLanguage() : language),
      m_launchStrategy(launchStrategy ? std::move(launchStrategy) : MakeIntrusive<DefaultWindowsLaunchStrategy>())
{
}

UixmlResult XmlItemManager::LoadBindings()
{
    try
    {
        NarrowString document;
        const UixmlResult fetched = FetchBindings(document);
        return fetched == UixmlResult::Success ? ParseBindings(document, m_bindings) : fetched;
    }
    catch (const std::bad_alloc&)
    {
        return UixmlResult::OutOfMemory;
    }
}

bool XmlItemManager::UpdateItemBindings(ISysItemProperties* item, bool* changed)
{
    if (!item)
        return false;

    BindingIds ids;
    const auto key = ReadItemKey(item);
    for (const auto& binding : m_bindings)
    {
        if (key && binding->AppliesTo(item))
            ids.push_back(binding->id);
    }

    const bool anyApplies = !ids.empty();
    const bool stored = key && StoreItemBindings(*key, std::move(ids));
    if (changed)
        *changed = stored;
    return anyApplies;
}

// Answers whether the list differs from the one before.
bool XmlItemManager::StoreItemBindings(const WideString& key, BindingIds ids)
{
    const auto entry = m_itemBindings.find(key);
    if (entry == m_itemBindings.end())
        return !ids.empty() && m_itemBindings.emplace(key, std::move(ids)).second;
    if (std::ranges::is_permutation(entry->second, ids))
        return false;

    entry->second = std::move(ids);
    m_definitionCache.erase(key);
    return true;
}

void XmlItemManager::RekeyItem(const WideString& oldKey, const WideString& newKey)
{
    WideString key = newKey; // copied while a failure still loses nothing
    if (auto entry = m_itemBindings.extract(oldKey))
    {
        m_itemBindings.erase(key);
        entry.key() = std::move(key);
        m_itemBindings.insert(std::move(entry));
    }
}

UixmlResult XmlItemManager::GetItemDefinition(ISysItemProperties* item, IntrusivePtr<ItemDefinition>& definition)
{
    try
    {
        const auto key = ReadItemKey(item);
        if (!key)
            return UixmlResult::UnknownItem;

        definition.Reset();
        const auto entry = m_itemBindings.find(*key);
        if (entry == m_itemBindings.end())
            return UixmlResult::UnknownItem;
        return CacheAndMergeDefinitions(entry->second, item, definition);
    }
    catch (const std::bad_alloc&)
    {
        return UixmlResult::OutOfMemory;
    }
}

UixmlResult XmlItemManager::CacheAndMergeDefinitions(const BindingIds& ids, ISysItemProperties* item,
                                                     IntrusivePtr<ItemDefinition>& definition)
{
    if (const auto missing = FindMissingDefinitions(ids); !missing.empty())
    {
        if (const UixmlResult result = CacheDefinitions(missing); result != UixmlResult::Success)
            return result;
    }

    PointerList<ItemDefinition> bases;
    for (const NarrowString& id : ids)
    {
        const auto cached = m_definitionCache.find(WideString(id));
        if (cached == m_definitionCache.end())
            return UixmlResult::DefinitionMissing;
        bases.push_back(cached->second);
    }
    definition = MergeItemDefinitions(bases, item);
    return UixmlResult::Success;
}

std::vector<WideString> XmlItemManager::FindMissingDefinitions(const BindingIds& ids) const
{
    std::vector<WideString> missing;
    for (const NarrowString& id : ids)
    {
        if (WideString name(id); !m_definitionCache.contains(name))
            missing.push_back(std::move(name));
    }
    return missing;
}

// Caches all that the document brings, asked for or not, or nothing.
UixmlResult XmlItemManager::CacheDefinitions(const std::vector<WideString>& names)
{
    NarrowString document;
    PointerList<ItemDefinition> definitions;
    UixmlResult result = FetchDefinitions(names, document);
    if (result == UixmlResult::Success)
        result = ParseDefinitions(document, m_hostDescriptor.host, m_launchStrategy.Get(), definitions);
    if (result != UixmlResult::Success)
        return result;

    decltype(m_definitionCache) cache;
    for (const auto& definition : definitions)
        cache.insert_or_assign(WideString(definition->id), definition);
    cache.merge(m_definitionCache);
    m_definitionCache = std::move(cache);
    return result;
}

UixmlResult XmlItemManager::FetchBindings(NarrowString& document) const
{
    if (!ReadsLocalFiles())
        return Request(BindingsPath, document);

    document = "<allbindings>";
    const UixmlResult result = ReadLocalBindings(GetLocalUixmlFolder(), document);
    document += "</allbindings>";
    return result;
}

UixmlResult XmlItemManager::FetchDefinitions(const std::vector<WideString>& names, NarrowString& document) const
{
    const WideString language(m_language);
    if (!ReadsLocalFiles())
        return Request(MakeDefinitionsPath(names, language), document);

    document = "<definitions>";
    const UixmlResult result = ReadLocalDefinitions(GetLocalUixmlFolder(), names, language, document);
    document += "</definitions>";
    return result;
}

UixmlResult XmlItemManager::Request(const NarrowString& path, NarrowString& document) const
{
    const int error = HttpGetter().Get(m_baseUrl + path, document, RequestTimeout);
    return error == CurlLoader::Ok ? UixmlResult::Success : UixmlResult::FetchFailed;
}

} // namespace qz::wdr::uixml
