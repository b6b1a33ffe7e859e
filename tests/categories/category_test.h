#pragma once

#include "qz/pkw/osdep/bstr_holder.h"
#include "sdk/item_ids.h"
#include "tests/support/host/host_test.h"

namespace zx::test
{

// Categories in the host, asked one call at a time.
class CategoryTest : public HostTest
{
protected:
    static constexpr wchar_t Target[] = L"http://127.0.0.2";

    // The answer to one children query.
    struct Listing
    {
        HRESULT result;
        Lines names;
    };

    using ChildrenQuery = decltype(&IzxItemUI5::GetDisplayChildrenAsObjectsAsync);

    // Leaves the tree unloaded, so that no category has been asked anything.
    void Open(std::string_view json)
    {
        Install(json);
        StartModule();
    }

    void OpenAllCategories(std::string_view json = "{}")
    {
        Install(json);
        Registry().SetDword(L"Software\\Qzarnel\\Zorvex", L"ShowAllCategories", 1);
        StartModule();
    }

    Listing List(const standin::NodePtr& category, ChildrenQuery query = &IzxItemUI5::GetDisplayChildrenAsObjects)
    {
        IUnknown* stale = nullptr;
        IUnknown** array = &stale;
        UINT32 count = 1;
        Listing listing{(*Query<IzxItemUI5>(category).*query)(&array, &count)};
        if (listing.result == E_NOTIMPL)
            return listing;
        if (array == &stale || (count == 0) != (array == nullptr))
            throw std::runtime_error("the outs were not written");

        for (const CqzComPtr<IUnknown>& object : standin::AdoptObjects(array, count))
            listing.names.push_back(Host().Items().Get(*Query<IzxsObject>(object))->Name());
        return listing;
    }

    Listing ListAsync(const standin::NodePtr& category)
    {
        return List(category, &IzxItemUI5::GetDisplayChildrenAsObjectsAsync);
    }

    static void Send(const standin::NodePtr& category, HostEvent event) { category->ItemUI()->Notify(event, 0); }

    static std::wstring PageUrl(const standin::NodePtr& category)
    {
        BstrHolder url;
        Query<IzxHelloViewItem2>(category)->GetPageUrl(url.Put());
        return std::wstring(url.View());
    }
};

// A program for the module to start. It leaves a file that holds its argument.
class RecordingProgram
{
public:
    static constexpr wchar_t Name[] = L"program.bat";

    RecordingProgram()
    {
        m_folder.Write(
            Name, "@echo started %~1>\"%~dp0partial.txt\"\r\n@move \"%~dp0partial.txt\" \"%~dp0record.txt\" >nul\r\n");
    }

    WideString Folder() const { return m_folder.Path(); }
    WideString Path() const { return m_folder.Path(Name); }

    // "started " and the argument; empty until it has run.
    std::string Record() const
    {
        const std::string text = m_folder.Exists(L"record.txt") ? m_folder.Read(L"record.txt") : "";
        return text.substr(0, text.find('\r'));
    }

private:
    TempFolder m_folder;
};

} // namespace zx::test
