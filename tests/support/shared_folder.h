#pragma once

#include "qz/pkw/curl_loader.h"
#include "standins/machine/redirected_registry.h"
#include "standins/machine/temp_folder.h"
#include "standins/server/http_client_install.h"

#include <wincrypt.h>

#include <filesystem>
#include <fstream>

// The shared folder of Qzarnel's software, with the HTTP client library installed in it and a redirected registry that
// names it. A suite that uses it links the library "server".
class SharedFolder : qz::pkw::Noncopyable
{
public:
    SharedFolder()
    {
        standin::InstallHttpClient(Path());
        m_registry.SetString(L"Software\\Qzarnel\\Common\\Installer", L"QZSHAREDDIR", m_folder.Path());
    }

    // A loaded library could not be deleted, and would serve the next test from this folder.
    ~SharedFolder() { CurlLoader::Unload(); }

    std::filesystem::path Path() const { return m_folder.Path().View(); }

    // It is not created.
    std::filesystem::path UixmlFolder() const { return Path() / "uixml" / "sysconfig"; }
    const TempFolder& Files() const noexcept { return m_folder; }
    const RedirectedRegistry& Registry() const noexcept { return m_registry; }

    // Adds a certificate, in PEM form, to those that HTTPS transfers trust.
    void TrustAuthority(std::string_view pem) const
    {
        std::ofstream(standin::TrustedAuthoritiesFile(Path()), std::ios::binary | std::ios::app) << pem;

        // Checking a signature takes the system's cryptographic provider, whose registration the redirection hides.
        const WideString provider = L"Software\\Microsoft\\Cryptography\\Defaults\\Provider\\" MS_ENH_RSA_AES_PROV_W;
        m_registry.SetString(provider, L"Image Path", L"rsaenh.dll");
        m_registry.SetDword(provider, L"Type", PROV_RSA_AES);
    }

private:
    TempFolder m_folder;
    RedirectedRegistry m_registry;
};
