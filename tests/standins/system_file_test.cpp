#include "standins/machine/temp_folder.h"
#include "standins/system/system_description.h"

#include <gmock/gmock.h>

namespace
{

using namespace standin;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(SystemFile, NamesTheFileAndTheKeyOfAMistake)
{
    const struct
    {
        const char* json;
        const char* message;
    } cases[] = {
        {"{\n\"devices\": [,]}", "parse error at line 2"},
        {"[]", "expected an object"},
        {R"({"device": []})", "device: unknown key; expected one of devices,"},
        {R"({"devices": [{"expert": "a"}]})", "devices[0].id: this key is required"},
        {R"({"devices": [{"expert": "a/b", "id": "x"}]})", "devices[0].expert: an expert's name cannot hold"},
        {R"({"devices": [{"expert": "a", "id": "x"}, {"expert": "a", "id": "X"}]})", "devices[1].id: the expert has"},
        {R"({"devices": [{"expert": "a", "id": "x", "attributes": {"name": true}}]})",
         "devices[0].attributes.name: expected a hexadecimal number"},
        {R"({"devices": [{"expert": "a", "id": "x", "attributes": {"0x1": 5}}]})",
         "devices[0].attributes.0x1: expected a text, or one value with its type"},
        {R"({"devices": [{"expert": "a", "id": "x", "attributes": {"0x1": {"u32": -1}}}]})",
         "devices[0].attributes.0x1.u32: expected a whole number from 0 to 4294967295"},
        {R"({"devices": [{"expert": "a", "id": "x", "attributes": {"0x1": {"time": "2024-13-01T00:00:00Z"}}}]})",
         "devices[0].attributes.0x1.time: expected a time"},
        {R"({"devices": [{"expert": "a", "id": "x", "guardedBy": "b"}]})", "devices[0].guardedBy: expected the name"},
        {R"({"remote": [{"name": "127.0.0.1"}]})", "remote[0].name: expected the address of another system"},
        {R"({"remote": [{"name": "http://127.0.0.2", "documents": "x"}]})", "remote[0].documents: there is no folder"},
        {R"({"store": {"objects": [{"category": "toys"}]}})", "store.objects[0].category: expected one of data,"},
    };
    for (const auto& row : cases)
    {
        EXPECT_THAT([&] { ParseSystem(row.json, "rig"); },
                    ThrowsMessage<SystemFileError>(HasSubstr(std::string("rig/system.json: ") + row.message)));
    }
}

TEST(SystemFile, ReadsAFolderOrSaysWhatIsMissing)
{
    const TempFolder folder;
    const std::filesystem::path path = folder.Path().Data();
    EXPECT_THAT([&] { ReadSystemFolder(path / "other"); },
                ThrowsMessage<SystemFileError>(HasSubstr("other: there is no such system folder")));
    EXPECT_THAT([&] { ReadSystemFolder(path); },
                ThrowsMessage<SystemFileError>(HasSubstr("system.json: the file is missing")));

    folder.Write(L"target/readme.txt", "");
    folder.Write(L"system.json", R"({
        "devices": [{"expert": "sim", "id": "a", "attributes": {"0x1006000": "Prüfstand", "0x2": {"f64": 1.5}}}],
        "remote": [{"name": "http://127.0.0.2", "documents": "target"}]})");
    const SystemDescription system = ReadSystemFolder(path);

    EXPECT_TRUE(system.local.devices.at(0).attributes == (Attributes{{attr::DisplayName, L"Prüfstand"}, {2, 1.5}}));
    EXPECT_EQ(system.remote.at(0).documents, path / "target");
    EXPECT_TRUE(system.categories.supported == (std::vector{StoreClass::Device, CategoryId::RemoteDevices}));
}

} // namespace
