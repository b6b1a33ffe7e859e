#include "standins/host/program/document_check.h"

#include "qz/pkw/osdep/unique_handle.h"
#include "standins/host/core/installation.h"
#include "standins/host/core/text.h"

#include <expat.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace standin
{
namespace
{

constexpr std::wstring_view BindingSuffix = L".binding.xml";
constexpr wchar_t DefinitionSuffix[] = L".def.xml";

std::optional<std::string> FindFault(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(stream), {});
    const qz::pkw::osdep::UniqueResource<XML_Parser, ::XML_ParserFree> parser(::XML_ParserCreate(nullptr));
    if (parser && ::XML_Parse(parser.Get(), text.data(), static_cast<int>(text.size()), XML_TRUE) != XML_STATUS_OK)
    {
        return "line " + std::to_string(::XML_GetCurrentLineNumber(parser.Get())) + ": " +
               ::XML_ErrorString(::XML_GetErrorCode(parser.Get()));
    }

    if (const std::wstring& name = file.native(); name.ends_with(BindingSuffix))
    {
        const fs::path definition = name.substr(0, name.size() - BindingSuffix.size()) + DefinitionSuffix;
        if (!fs::exists(definition))
            return "there is no " + ToUtf8(definition.filename().native());
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> FindDocumentFaults(const SystemDescription& system)
{
    std::vector<fs::path> folders{system.folder / DocumentsSubfolder};
    for (const TargetDescription& remote : system.remote)
        folders.push_back(remote.documents);

    std::vector<std::string> faults;
    for (const fs::path& folder : folders)
    {
        std::error_code missing;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, missing))
        {
            const fs::path& file = entry.path();
            if (const auto fault = file.extension() == L".xml" ? FindFault(file) : std::nullopt)
                faults.push_back(ToUtf8(file.generic_wstring()) + ": " + *fault);
        }
    }
    return faults;
}

} // namespace standin
