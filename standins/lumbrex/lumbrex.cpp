// The HTTP client library: libcurl, with our defaults and with va_list forms of its variadic functions. What is not
// here is exported straight from libcurl by lumbrex.def.

#define CURL_DISABLE_DEPRECATION

#include "standins/lumbrex/authorities.h"

#include <curl/curl.h>

#include <array>
#include <cstdarg>
#include <string>
#include <vector>

namespace
{

std::string AuthoritiesFile()
{
    HMODULE self = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         standin::AuthoritiesFileName, &self);
    std::array<char, MAX_PATH> buffer{};
    const std::string path(buffer.data(), ::GetModuleFileNameA(self, buffer.data(), buffer.size()));
    return path.substr(0, path.rfind('\\') + 1) + standin::AuthoritiesFileName;
}

// Wine accepts any certificate unless libcurl has a file of authorities. A private authority often has no revocation
// list, and no proxy can reach this machine's loopback addresses.
bool ApplyDefaults(CURL* easy) noexcept
{
    try
    {
        return curl_easy_setopt(easy, CURLOPT_CAINFO, AuthoritiesFile().c_str()) == CURLE_OK &&
               curl_easy_setopt(easy, CURLOPT_SSL_OPTIONS, long{CURLSSLOPT_REVOKE_BEST_EFFORT}) == CURLE_OK &&
               curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1") == CURLE_OK;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}

// An option's number tells the type of its value.
template <class Handle, class Option, class Code>
Code ForwardOption(Code (*set)(Handle*, Option, ...), Handle* handle, Option option, va_list arguments)
{
    const int number = option;
    if (number < CURLOPTTYPE_OBJECTPOINT)
        return set(handle, option, va_arg(arguments, long));
    if (number >= CURLOPTTYPE_OFF_T && number < CURLOPTTYPE_BLOB)
        return set(handle, option, va_arg(arguments, curl_off_t));
    return set(handle, option, va_arg(arguments, void*));
}

// In array form every value, numbers included, travels as a pointer.
std::vector<curl_forms> CollectFormOptions(va_list arguments)
{
    std::vector<curl_forms> options;
    for (;;)
    {
        const auto option = static_cast<CURLformoption>(va_arg(arguments, int));
        if (option == CURLFORM_END)
            break;
        if (option == CURLFORM_ARRAY)
        {
            for (const auto* entry = va_arg(arguments, const curl_forms*); entry && entry->option != CURLFORM_END;)
                options.push_back(*entry++);
        }
        else if (option == CURLFORM_CONTENTLEN)
        {
            const auto length = static_cast<std::uintptr_t>(va_arg(arguments, curl_off_t));
            options.push_back({option, reinterpret_cast<const char*>(length)});
        }
        else
        {
            options.push_back({option, va_arg(arguments, const char*)});
        }
    }
    options.push_back({CURLFORM_END, nullptr});
    return options;
}

} // namespace

extern "C" CURL* LumbrexEasyInit() noexcept
{
    CURL* const easy = curl_easy_init();
    if (!easy || ApplyDefaults(easy))
        return easy;
    curl_easy_cleanup(easy);
    return nullptr;
}

extern "C" void LumbrexEasyReset(CURL* easy) noexcept
{
    curl_easy_reset(easy);
    ApplyDefaults(easy);
}

extern "C" CURLcode LumbrexEasySetopt(CURL* easy, CURLoption option, va_list arguments) noexcept
{
    return ForwardOption(curl_easy_setopt, easy, option, arguments);
}

extern "C" CURLcode LumbrexEasyGetinfo(CURL* easy, CURLINFO info, va_list arguments) noexcept
{
    return curl_easy_getinfo(easy, info, va_arg(arguments, void*));
}

extern "C" CURLMcode LumbrexMultiSetopt(CURLM* multi, CURLMoption option, va_list arguments) noexcept
{
    return ForwardOption(curl_multi_setopt, multi, option, arguments);
}

extern "C" CURLSHcode LumbrexShareSetopt(CURLSH* share, CURLSHoption option, va_list arguments) noexcept
{
    if (option == CURLSHOPT_SHARE || option == CURLSHOPT_UNSHARE)
        return curl_share_setopt(share, option, va_arg(arguments, int));
    return curl_share_setopt(share, option, va_arg(arguments, void*));
}

extern "C" CURLFORMcode LumbrexFormAdd(curl_httppost** first, curl_httppost** last, va_list arguments) noexcept
{
    try
    {
        return curl_formadd(first, last, CURLFORM_ARRAY, CollectFormOptions(arguments).data(), CURLFORM_END);
    }
    catch (const std::bad_alloc&)
    {
        return CURL_FORMADD_MEMORY;
    }
}
