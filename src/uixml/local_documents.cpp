#include "uixml/local_documents.h"

#include "qz/pkw/exception.h"
#include "qz/pkw/osdep/file_system.h"
#include "qz/pkw/osdep/find_files.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/osdep/path.h"
#include "qz/pkw/osdep/text_file.h"
#include "sysitem/xml_escape.h"
#include "uixml/model/keyword.h"

#include <string>
#include <string_view>

namespace qz::wdr::uixml
{

using namespace pkw::osdep;

namespace
{

constexpr std::wstring_view BindingSuffix = L".binding.xml";

// The root element that a file is expected to have, and the id that it gets from the file's name.
struct Root
{
    std::string_view name;
    WideString id;
};

std::string ReadLines(const WideString& path)
{
    TextFile file(path, TextMode::Read);
    std::string content;
    for (NarrowString line = file.ReadLine(); !line.IsEmpty(); line = file.ReadLine())
        content += line.View();

    // Part of a file would be taken for a document that is not well-formed, so a failed read fails the whole file.
    if (file.HasReadError())
        Throw(PosixError());
    return content;
}

// Neither a byte order mark nor a declaration may stand in the middle of the joined document.
std::string_view WithoutProlog(std::string_view content)
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    constexpr std::string_view Opening = "<?xml";
    constexpr std::string_view Closing = "?>";

    if (content.starts_with(ByteOrderMark))
        content.remove_prefix(ByteOrderMark.size());
    while (IsKeyword(content.substr(0, Opening.size()), Opening))
    {
        const auto closing = content.find(Closing);
        if (closing == content.npos)
            break;
        content.remove_prefix(closing + Closing.size());
        content.remove_prefix(std::min(content.find_first_not_of(" \t\r"), content.size()));
        if (content.starts_with('\n'))
            content.remove_prefix(1);
    }
    return content;
}

// Where the id goes: after the root's name, provided that the content begins with that element. Otherwise 0.
std::size_t FindIdPosition(std::string_view content, std::string_view rootName)
{
    if (!content.starts_with('<'))
        return 0;
    const std::string_view tag = content.substr(0, content.find_first_of(" \t\r\n/>"));
    const auto colon = tag.find(':');
    return IsKeyword(tag.substr(colon == tag.npos ? 1 : colon + 1), rootName) ? tag.size() : 0;
}

// Appends all of the file or nothing.
UixmlResult AppendXmlFile(NarrowString& text, const WideString& path, const Root* root = nullptr)
{
    std::string file;
    try
    {
        file = ReadLines(path);
    }
    catch (const pkw::exception::Exception&)
    {
        return UixmlResult::FetchFailed;
    }

    const std::string_view content = WithoutProlog(file);
    const std::size_t idPosition = root ? FindIdPosition(content, root->name) : 0;
    if (idPosition != 0)
        text.Append(content.substr(0, idPosition))
            .Append(" id=\"")
            .Append(Utf8String(XmlEscape(root->id)))
            .Append("\"");
    text += content.substr(idPosition);
    return UixmlResult::Success;
}

// Definition names come from documents, so one that could lead out of the folder counts as missing.
UixmlResult AppendNamedFile(NarrowString& text, const WideString& folder, const WideString& fileName,
                            const Root* root = nullptr)
{
    if (fileName.FindFirstOf(L"\\/:") != WideString::npos)
        return UixmlResult::DefinitionMissing;
    const WideString path = MakeAbsolute(JoinPath(folder, fileName));
    return IsFile(path) ? AppendXmlFile(text, path, root) : UixmlResult::DefinitionMissing;
}

// The best comes first.
std::vector<WideString> ListConstantsSuffixes(const WideString& language)
{
    constexpr std::size_t PrimaryLength = 2;
    std::vector<WideString> suffixes;
    if (language.Length() >= PrimaryLength)
    {
        const WideString primary = language.SubString(0, PrimaryLength);
        if (primary == L"zh")
            suffixes.push_back(L".const." + language + L".xml");
        if (language == L"zh-CN" || language == L"zh-SG")
            suffixes.emplace_back(L".const.zh-Hans.xml");
        suffixes.push_back(L".const." + primary + L".xml");
    }
    suffixes.emplace_back(L".const.xml");
    return suffixes;
}

UixmlResult Discard(NarrowString& text, UixmlResult failure)
{
    text = {};
    return failure;
}

} // namespace

WideString GetLocalUixmlFolder()
{
    return JoinPath(JoinPath(GetQZSharedDir(), L"uixml"), L"sysconfig");
}

UixmlResult ReadLocalBindings(const WideString& folder, NarrowString& text)
{
    for (const WideString& path : FindFiles(JoinPath(folder, L"*" + WideString(BindingSuffix))))
    {
        const WideString fileName = GetFileName(path);
        const Root root{"binding", fileName.SubString(0, fileName.Length() - BindingSuffix.size())};
        if (const UixmlResult result = AppendXmlFile(text, path, &root); result != UixmlResult::Success)
            return Discard(text, result);
    }
    return UixmlResult::Success;
}

UixmlResult ReadLocalDefinitions(const WideString& folder, const std::vector<WideString>& names,
                                 const WideString& language, NarrowString& text)
{
    const std::vector<WideString> constantsSuffixes = ListConstantsSuffixes(language);
    for (const WideString& name : names)
    {
        const Root root{"item", name};
        if (const auto result = AppendNamedFile(text, folder, name + L".def.xml", &root);
            result != UixmlResult::Success)
            return Discard(text, result);

        for (const WideString& suffix : constantsSuffixes)
        {
            if (AppendNamedFile(text, folder, name + suffix) == UixmlResult::Success)
                break;
        }
    }
    return UixmlResult::Success;
}

} // namespace qz::wdr::uixml
