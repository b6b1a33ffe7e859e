#include "standins/server/document_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace standin
{
namespace
{

constexpr std::string_view BindingSuffix = ".binding.xml";
constexpr std::size_t LanguageCodeLength = 2;

std::string Lower(std::string text)
{
    std::ranges::transform(text, text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return text;
}

// The file without its byte order mark and XML declaration. Nothing when the folder holds no such file.
std::optional<std::string> ReadFragment(const fs::path& folder, const std::string& name)
{
    if (name.find_first_of(std::string_view("/\\:\0", sizeof "/\\:")) != std::string::npos)
        return std::nullopt;
    const fs::path path = folder / std::u8string(name.begin(), name.end());
    if (std::error_code ignored; !fs::is_regular_file(path, ignored))
        return std::nullopt;

    const std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read " + name);
    std::ostringstream content;
    content << file.rdbuf();
    std::string text = std::move(content).str();

    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    constexpr std::string_view DeclarationStart = "<?xml";
    constexpr std::string_view DeclarationEnd = "?>";
    if (text.starts_with(ByteOrderMark))
        text.erase(0, ByteOrderMark.size());
    if (Lower(text.substr(0, DeclarationStart.size())) == DeclarationStart)
    {
        if (const std::size_t end = text.find(DeclarationEnd); end != std::string::npos)
            text.erase(0, end + DeclarationEnd.size());
        if (const std::size_t next = text.find_first_not_of(" \t"); next != std::string::npos)
            text.erase(0, text[next] == '\n' ? next + 1 : next);
    }
    return text.ends_with('\n') ? text : text + '\n';
}

std::string EscapeAttribute(std::string_view value)
{
    std::string escaped;
    for (const char c : value)
    {
        if (std::string_view("<>&\"").find(c) == std::string_view::npos)
            escaped += c;
        else
            escaped += "&#" + std::to_string(c) + ";";
    }
    return escaped;
}

// As with local files, only a root element that opens the fragment is given the id.
std::string WithId(std::string fragment, std::string_view root, std::string_view id)
{
    const std::size_t stop = fragment.find_first_of(": \t\n");
    const std::size_t name = fragment[stop] == ':' ? stop + 1 : 1;
    if (Lower(fragment.substr(name, root.size())) == root)
        fragment.insert(name + root.size(), " id=\"" + EscapeAttribute(id) + "\"");
    return fragment;
}

// What may stand between ".const" and ".xml", best first.
std::vector<std::string> ConstantsVariants(const std::string& language)
{
    std::vector<std::string> variants;
    const std::string tag = Lower(language);
    if (tag.starts_with("zh"))
        variants.push_back("." + tag);
    if (tag == "zh-cn" || tag == "zh-sg")
        variants.emplace_back(".zh-Hans");
    if (tag.size() >= LanguageCodeLength)
        variants.push_back("." + tag.substr(0, LanguageCodeLength));
    variants.emplace_back();
    return variants;
}

std::string ReadConstants(const fs::path& folder, const std::string& name, const std::string& language)
{
    for (const std::string& variant : ConstantsVariants(language))
    {
        if (auto constants = ReadFragment(folder, std::string(name).append(".const").append(variant).append(".xml")))
            return *constants;
    }
    return {};
}

} // namespace

std::string JoinBindings(const fs::path& folder)
{
    std::string document = "<allbindings>";
    std::error_code missingFolder;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, missingFolder))
    {
        const std::u8string utf8 = entry.path().filename().u8string();
        const std::string name(utf8.begin(), utf8.end());
        if (!Lower(name).ends_with(BindingSuffix))
            continue;
        if (const auto binding = ReadFragment(folder, name))
            document += WithId(*binding, "binding", name.substr(0, name.size() - BindingSuffix.size()));
    }
    return document + "</allbindings>";
}

std::optional<std::string> JoinDefinitions(const fs::path& folder, const std::vector<std::string>& names,
                                           const std::string& language)
{
    std::string document = "<definitions>";
    for (const std::string& name : names)
    {
        const auto item = ReadFragment(folder, name + ".def.xml");
        if (!item)
            return std::nullopt;
        document += WithId(*item, "item", name) + ReadConstants(folder, name, language);
    }
    return document + "</definitions>";
}

} // namespace standin
