#pragma once

#include "qz/pkw/osdep/os_exception.h"
#include "qz/pkw/osdep/unique_handle.h"
#include "standins/machine/temp_folder.h"
#include "standins/server/http_server.h"
#include "tests/support/paths.h"

#include <stdexcept>

// A real TLS server in front of a plain one, on a free port of the same address. Its certificate names the given host
// and comes from an authority that is made for it alone. Wine cannot be a TLS server, so this runs Linux's socat. A
// suite that uses it links the library "server".
class TlsFront : qz::pkw::Noncopyable
{
public:
    TlsFront(const standin::HttpServer& plain, const std::string& certifiedName)
        : m_control(plain.Address(), standin::HttpServer::AnyPort, [](auto&) { return standin::HttpReply(); })
    {
        // The script lives for as long as its report stays unanswered.
        m_control.SetFault(standin::ServerFault::Silent);
        StartScript(plain.Address() + " " + std::to_string(plain.Port()) + " " + certifiedName + " " +
                    std::to_string(m_control.Port()));
        if (!m_control.WaitForRequests(1) || Port() == 0)
            throw std::runtime_error("the TLS server did not start; it needs openssl and socat");
    }

    std::uint16_t Port() const { return static_cast<std::uint16_t>(std::stoi(m_control.Requests().front())); }
    std::string Url() const { return "https://" + m_control.Address() + ":" + std::to_string(Port()); }

    // For SharedFolder::TrustAuthority.
    std::string Authority() const { return m_folder.Read(L"authority.pem"); }

private:
    void StartScript(const std::string& arguments) const
    {
        const auto script = (zx::test::SourceDir() / "tests/support/tls_front.sh").make_preferred();
        std::wstring commandLine = L"tls_front.sh " + std::wstring(arguments.begin(), arguments.end());
        STARTUPINFOW startup{sizeof startup};
        PROCESS_INFORMATION started{};
        if (!::CreateProcessW(script.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              m_folder.Path().Data(), &startup, &started))
            Throw(qz::pkw::osdep::WinError());
        // For a Linux program Wine leaves garbage in place of the handles. Closing it would close someone else's.
    }

    TempFolder m_folder;
    standin::HttpServer m_control;
};
