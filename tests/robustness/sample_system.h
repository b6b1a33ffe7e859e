#pragma once

#include "tests/support/host/host_test.h"
#include "tests/support/paths.h"

#include <fstream>
#include <iterator>

namespace zx::test
{

inline std::string ReadSampleFile(const std::filesystem::path& name)
{
    std::ifstream file(SourceDir() / L"sample" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Adds the files of one of the sample's folders, each under the prefix and its own name.
inline void AddSampleDocuments(Documents& documents, const std::filesystem::path& folder,
                               const std::wstring& prefix = {})
{
    for (const auto& file : std::filesystem::directory_iterator(SourceDir() / L"sample" / folder))
        documents.emplace_back(prefix + file.path().filename().native(),
                               ReadSampleFile(folder / file.path().filename()));
}

} // namespace zx::test
