#pragma once

#include "qz/pkw/curl_loader.h"
#include "qz/pkw/noncopyable.h"
#include "qz/pkw/string.h"

#include <chrono>
#include <cstddef>
#include <exception>

namespace qz::wdr::uixml
{

// Fetches a document over HTTP or HTTPS. An HTTPS server must have a trusted certificate that names the host.
class HttpGetter : pkw::Noncopyable
{
public:
    static constexpr int HttpErrorStatus = 41;
    static constexpr std::size_t MaxBodySize = 64 * 1024 * 1024;

    // Throws std::bad_alloc, also when the HTTP client library cannot be loaded.
    HttpGetter();

    // Answers 0, the library's error code (also for a body beyond MaxBodySize), or HttpErrorStatus for a status of 400
    // or more. The body is written on success only. The time-out limits connecting, and each spell of silence.
    int Get(const NarrowString& url, NarrowString& body, std::chrono::seconds timeout);

private:
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* context) noexcept;

    NarrowString m_response;
    std::exception_ptr m_failure; // of OnData, thrown once the library has returned
    const CurlLoader::UniqueEasy m_easy;
};

} // namespace qz::wdr::uixml
