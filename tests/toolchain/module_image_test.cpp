/*
 * Loads the built module zxcat.zxx into the test process and reads its PE headers and import table
 * in memory, to check that it is a 32-bit DLL with no import from a library whose name starts with
 * lib, zx or qz.
 */
#include "tests/support/paths.h"

#include <windows.h>

#include <dbghelp.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace zx::test
{
namespace
{

using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::Not;
using testing::StartsWith;

std::vector<std::string> ImportedLibraries(HMODULE module)
{
    ULONG size = 0;
    const auto* import = static_cast<const IMAGE_IMPORT_DESCRIPTOR*>(
        ImageDirectoryEntryToData(module, TRUE, IMAGE_DIRECTORY_ENTRY_IMPORT, &size));
    std::vector<std::string> names;
    // The import table carries no count of its entries; a descriptor whose Name is zero ends it.
    // Name is an offset from the module's base address.
    for (; import->Name != 0; ++import)
        names.emplace_back(reinterpret_cast<const char*>(module) + import->Name);
    return names;
}

TEST(ModuleImage, IsA32BitDllThatNeedsNoCompilerRuntime)
{
    HMODULE module = LoadLibraryW((BinDir() / "zxcat.zxx").c_str());
    ASSERT_NE(module, nullptr) << "error " << GetLastError();

    const IMAGE_FILE_HEADER& header = ImageNtHeader(module)->FileHeader;
    EXPECT_EQ(header.Machine, IMAGE_FILE_MACHINE_I386);
    EXPECT_TRUE(header.Characteristics & IMAGE_FILE_DLL);
    EXPECT_THAT(ImportedLibraries(module), Contains("KERNEL32.dll"));
    EXPECT_THAT(ImportedLibraries(module), Each(Not(AnyOf(StartsWith("lib"), StartsWith("zx"), StartsWith("qz")))));
    EXPECT_TRUE(FreeLibrary(module));
}

} // namespace
} // namespace zx::test
