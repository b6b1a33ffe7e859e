#include "uixml/http_getter.h"

#include <new>
#include <utility>

namespace qz::wdr::uixml
{

namespace
{

using CurlLoader::Option;

constexpr long FirstErrorStatus = 400;
constexpr long SlowestBytesPerSecond = 1;

// With these options and values, the library fails only for lack of memory.
template <class Value>
void SetOption(CurlLoader::Easy* easy, Option option, Value value)
{
    if (CurlLoader::EasySetopt(easy, option, value) != CurlLoader::Ok)
        throw std::bad_alloc();
}

} // namespace

HttpGetter::HttpGetter() : m_easy(CurlLoader::EasyInit())
{
    if (!m_easy)
        throw std::bad_alloc();
    SetOption<CurlLoader::WriteCallback>(m_easy.Get(), Option::WriteFunction, OnData);
    SetOption<void*>(m_easy.Get(), Option::WriteData, this);
}

int HttpGetter::Get(const NarrowString& url, NarrowString& body, std::chrono::seconds timeout)
{
    const auto seconds = static_cast<long>(timeout.count());
    SetOption(m_easy.Get(), Option::ConnectTimeout, seconds);
    SetOption(m_easy.Get(), Option::LowSpeedLimit, SlowestBytesPerSecond);
    SetOption(m_easy.Get(), Option::LowSpeedTime, seconds);
    if (const int error = CurlLoader::EasySetopt(m_easy.Get(), Option::Url, url.Data()))
        return error;

    const int transferError = CurlLoader::EasyPerform(m_easy.Get());
    NarrowString response = std::exchange(m_response, {});
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    if (transferError != CurlLoader::Ok)
        return transferError;

    long status = 0;
    if (const int error = CurlLoader::EasyGetinfo(m_easy.Get(), CurlLoader::Info::ResponseCode, &status))
        return error;
    if (status >= FirstErrorStatus)
        return HttpErrorStatus;

    body = std::move(response);
    return CurlLoader::Ok;
}

std::size_t HttpGetter::OnData(char* data, std::size_t size, std::size_t count, void* context) noexcept
{
    auto& getter = *static_cast<HttpGetter*>(context);
    const std::size_t length = size * count;
    if (length > MaxBodySize - getter.m_response.Length())
        return 0;
    try
    {
        getter.m_response.Append(data, length);
        return length;
    }
    catch (...)
    {
        getter.m_failure = std::current_exception();
        return 0;
    }
}

} // namespace qz::wdr::uixml
