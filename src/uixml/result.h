#pragma once

namespace qz::wdr::uixml
{

enum class UixmlResult
{
    Success = 0,
    FetchFailed = 1,       // the request failed, or a local file could not be read
    DefinitionMissing = 2, // a binding names a definition that the system does not have
    MalformedDocument = 3, // not well-formed, or nested too deeply
    UnknownItem = 4,       // no item, no item key, or no binding ever applied to the item
    OutOfMemory = 5,       // also when the HTTP client library cannot be loaded
};

} // namespace qz::wdr::uixml
