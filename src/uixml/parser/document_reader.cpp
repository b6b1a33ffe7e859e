/*
 * Runs Expat over a complete text and passes its elements to a handler by local name. Static
 * callbacks recover the reader from the user data, catch whatever the handler throws and stop the
 * parser. Read then turns the stored exception, the error code and the status into a throw or a
 * result. Depth and skip counters, raised at each start tag concerned and lowered at its end tag,
 * limit nesting and leave out foreign namespaces.
 */
#include "uixml/parser/document_reader.h"

#include "qz/pkw/noncopyable.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "uixml/model/keyword.h"

#include <expat.h>

#include <exception>
#include <new>

namespace qz::wdr::uixml
{

namespace
{

struct NamespacedName
{
    // Empty for a name in no namespace.
    std::optional<std::string_view> uri;
    std::string_view local;
};

NamespacedName SplitNamespacedName(std::string_view name)
{
    // The last separator counts, because a local name cannot contain one while a URI might:
    // "urn:x|item" splits into "urn:x" and "item".
    const auto separator = name.rfind(NamespaceSeparator);
    if (separator == name.npos)
        return {std::nullopt, name};
    return {name.substr(0, separator), name.substr(separator + 1)};
}

class DocumentReader : pkw::Noncopyable
{
public:
    DocumentReader(std::span<const std::string_view> acceptedNamespaces, ElementHandler& handler)
        : m_acceptedNamespaces(acceptedNamespaces), m_handler(handler),
          m_parser(::XML_ParserCreateNS(nullptr, NamespaceSeparator))
    {
        // Expat answers null when it cannot allocate the parser.
        if (!m_parser)
            throw std::bad_alloc();
        ::XML_SetElementHandler(m_parser.Get(), Callback<&DocumentReader::Start>, Callback<&DocumentReader::End>);
        ::XML_SetCharacterDataHandler(m_parser.Get(), Callback<&DocumentReader::Characters>);
        ::XML_SetUserData(m_parser.Get(), this);
    }

    UixmlResult Read(std::string_view text)
    {
        const XML_Status status = ::XML_Parse(m_parser.Get(), text.data(), static_cast<int>(text.size()), XML_TRUE);
        // The stored exception comes first, because stopping the parser makes the status an error
        // too, and the cause would be lost as a malformed document.
        if (m_failure)
            std::rethrow_exception(m_failure);
        if (::XML_GetErrorCode(m_parser.Get()) == XML_ERROR_NO_MEMORY)
            throw std::bad_alloc();
        // A document that is nested too deeply stops without an exception and so ends here as
        // malformed.
        return status == XML_STATUS_OK && !m_stopped ? UixmlResult::Success : UixmlResult::MalformedDocument;
    }

private:
    // No exception may pass through Expat, which also goes on calling for a moment after it was told to stop.
    template <auto Method, class... Args>
    static void XMLCALL Callback(void* userData, Args... args) noexcept
    {
        auto& reader = *static_cast<DocumentReader*>(userData);
        try
        {
            // Late calls are dropped, so the handler sees nothing after its own exception, and the
            // stored one is not replaced by another.
            if (!reader.m_stopped)
                (reader.*Method)(args...);
        }
        catch (...)
        {
            reader.m_failure = std::current_exception();
            reader.Stop();
        }
    }

    void Stop() noexcept
    {
        m_stopped = true;
        ::XML_StopParser(m_parser.Get(), XML_FALSE);
    }

    void Start(const char* name, const char** attributes)
    {
        // Skipped elements count as well. The 256th level is still read, and the start tag of the
        // 257th stops the parse.
        if (++m_depth > MaxNestingDepth)
            return Stop();

        const auto [uri, local] = SplitNamespacedName(name);
        // An element without a namespace is accepted. Inside a skipped element everything is
        // skipped, even elements of an accepted namespace.
        if (m_skipDepth > 0 || (uri && !FindKeyword(*uri, m_acceptedNamespaces)))
        {
            ++m_skipDepth;
            return;
        }
        m_attributes.Assign(attributes);
        m_handler.OnStartElement(local, m_attributes);
    }

    void End(const char* name)
    {
        --m_depth;
        // A foreign element with one child takes the counter to 1 and 2, and the two end tags
        // bring it back to 0. The next end tag belongs to the handler again, so it sees start and
        // end tags in pairs.
        if (m_skipDepth > 0)
            --m_skipDepth;
        else
            m_handler.OnEndElement(SplitNamespacedName(name).local);
    }

    void Characters(const char* text, int length)
    {
        // Expat may deliver one run of text in several pieces, so a handler has to join them.
        m_handler.OnCharacterData({text, static_cast<std::size_t>(length)});
    }

    // Neither the namespaces nor the handler are owned, so both have to outlive the call to Read.
    const std::span<const std::string_view> m_acceptedNamespaces;
    ElementHandler& m_handler;
    const pkw::osdep::UniqueResource<XML_Parser, ::XML_ParserFree> m_parser;

    Attributes m_attributes; // one for all elements, so that its storage is reused
    std::size_t m_depth = 0;
    std::size_t m_skipDepth = 0;
    bool m_stopped = false;
    std::exception_ptr m_failure;
};

} // namespace

UixmlResult ReadDocument(std::string_view text, std::span<const std::string_view> acceptedNamespaces,
                         ElementHandler& handler)
{
    return DocumentReader(acceptedNamespaces, handler).Read(text);
}

} // namespace qz::wdr::uixml
