/*
 * Tests three readers of outside input: INI files, the event log's own file and the replies of a
 * service locator. Each check puts the input where its reader looks for it, in a temporary file or
 * behind a local socket, then runs the reader and makes demands on the result. The function in
 * each target shares ownership of the folder or the locator, so these live as long as any copy of
 * it. They are reused from one input to the next, and each check replaces what the last one left.
 */
#include "qz/pkw/ini_reader.h"
#include "qz/pkw/internal_event_log.h"
#include "qz/pkw/service_locator.h"
#include "standins/machine/temp_folder.h"
#include "standins/server/socket.h"
#include "tests/robustness/mutation/target.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

namespace mutation
{

namespace
{

using namespace std::string_view_literals;
using qz::pkw::InternalEventLog;

bool CheckIniFile(const WideString& path)
{
    IniDocument document;
    const IniLoadResult result = IniLoadFile(document, NarrowString(path).Data());
    Demand(result == IniLoadResult::Loaded || result == IniLoadResult::UnsupportedEncoding,
           "a file that exists is read");

    for (const IniSection& section : document.sections)
    {
        for (const IniEntry& entry : section.entries)
        {
            Demand(!section.name.empty() && !entry.key.empty(), "sections and entries have names");
            // The sv suffix keeps the null character in the set. As a plain literal the set would
            // end before it.
            Demand((section.name + entry.key + entry.value).find_first_of("\r\n\0"sv) == std::string::npos,
                   "no text runs past the end of its line");

            // Starts at 0 so that a value written in spite of a failure shows up.
            std::uint32_t number = 0;
            const bool found = IniGetInteger(document, section.name, entry.key, number) == IniValueResult::Found;
            Demand(found || number == 0, "only a number that is found is handed out");
        }
    }
    return !document.sections.empty();
}

constexpr wchar_t LogName[] = L"log.html";
constexpr std::uint32_t LogCapacity = 2;
// Neither event text contains the other, so a search for one cannot hit a row of the other.
constexpr std::string_view OldEvent = "earlier";
constexpr std::string_view NewEvent = "the newest event";

std::string MakeLog(const TempFolder& folder, std::uint32_t capacity, std::size_t rows)
{
    {
        // The log starts from an empty file and is destroyed at the end of this block, before the
        // file is read.
        InternalEventLog log(folder.Write(LogName, ""), capacity, 0);
        while (rows-- > 0)
            log.WriteRow("", "", "", "", OldEvent);
    }
    return folder.Read(LogName);
}

// Accepted means that the log kept an earlier row.
bool CheckEventLog(const TempFolder& folder, const std::string& input, std::size_t soundSize)
{
    // The log is a temporary, gone at the end of this statement and so before the file is read
    // back.
    Demand(InternalEventLog(folder.Write(LogName, input), LogCapacity, 0).WriteRow("", "", "", "", NewEvent),
           "a log takes a row whatever its file held");

    const std::string written = folder.Read(LogName);
    Demand(written.find(NewEvent) != written.npos, "the new row is in the file");
    // A short or cut input may grow, but not beyond the size of a full log made by the log itself.
    Demand(written.size() <= std::max(input.size(), soundSize), "the file does not grow");
    return written.find(OldEvent) != written.npos;
}

// A locator that sends the given bytes, HTTP or not, and hangs up.
class RawLocator : qz::pkw::Noncopyable
{
public:
    static constexpr char Host[] = "127.0.0.1";

    RawLocator()
    {
        // Listening starts before the thread does, so a lookup finds the port open as soon as the
        // constructor is done.
        m_listener.Listen(Host, SvcLocPort);
        m_thread = std::thread([this] { Serve(); });
    }
    ~RawLocator()
    {
        // Serve ends only when Accept gives no peer, and the listener was handed this event to
        // learn of the end. So it is set before the join, which would otherwise wait on.
        m_stop.Set();
        m_thread.join();
    }

    void SetReply(const std::string& reply)
    {
        // The reply is set by the testing thread and read by the serving one.
        const std::scoped_lock lock(m_replyLock);
        m_reply = reply;
    }

private:
    struct SocketLibrary
    {
        SocketLibrary() { SvcLocSocketsStartup(); }
        ~SocketLibrary() { SvcLocSocketsCleanup(); }
    };

    void Serve()
    {
        while (const auto peer = m_listener.Accept())
        {
            // Reads until the blank line that ends a request, or until no more comes.
            for (std::string request; !request.ends_with("\r\n\r\n") && peer->ReceiveMore(request);)
            {
            }
            // Taken only after the request is in, so a slow peer does not hold up SetReply. The
            // peer is destroyed at the end of each turn, after the reply.
            const std::scoped_lock lock(m_replyLock);
            peer->Send(m_reply);
        }
    }

    // The order of the members matters: the library is up before the socket is made and goes down
    // after it is closed, and the event exists before the listener that uses it.
    const SocketLibrary m_library;
    qz::pkw::osdep::Event m_stop{qz::pkw::osdep::ResetMode::Manual};
    standin::Socket m_listener{::socket(AF_INET, SOCK_STREAM, 0), m_stop};
    std::mutex m_replyLock;
    std::string m_reply;
    std::thread m_thread;
};

bool CheckLocatorReply(RawLocator& locator, std::string reply)
{
    locator.SetReply(reply);
    const std::uint16_t port = SvcLocLookupPort(RawLocator::Host, "service", nullptr);

    // Without the carriage returns a key with one inside, such as "Po\rrt=", is found as well.
    std::erase(reply, '\r');
    // It works one way only: a reply with such a line may still give no port.
    Demand(port == 0 || reply.find("Mapping=") != reply.npos || reply.find("Port=") != reply.npos,
           "a port comes from a line that gives one");
    return port != 0;
}

} // namespace

Target MakeIniFileTarget()
{
    return {Syntax::Text,
            {"\xEF\xBB\xBF[Shared]\r\nSeconds = 10\r\n; comment\r\nName=\" a b \"\r\n",
             "[a]\nText Line1=x\nText Line2=y\n[b]\nn=+7\n[A]\nm=4294967295"},
            {"[", "]", "=", ";", "\"", " Line", " Line1", "\n", "\xFF\xFE"},
            [folder = std::make_shared<TempFolder>()](const std::string& input) {
                return CheckIniFile(folder->Write(L"a.ini", input));
            }};
}

Target MakeEventLogTarget()
{
    const auto folder = std::make_shared<TempFolder>();
    // Three rows go into a log for two, so this is the size of a log that is full.
    const std::string full = MakeLog(*folder, LogCapacity, LogCapacity + 1);

    // Made for one row more than the checked log holds, so its counters disagree with the capacity
    // used in the check.
    const std::string larger = MakeLog(*folder, LogCapacity + 1, LogCapacity);

    // Only the counters at the top are parsed. They are what the mutator gets, and the rest of a log follows them.
    const std::size_t counters = larger.find("<html>");
    return {Syntax::Text,
            {full.substr(0, counters), larger.substr(0, counters)},
            {"<!--", "-->", "2", "3", "100000"},
            [folder, rest = larger.substr(counters), soundSize = full.size()](const std::string& input) {
                // Counters whose last line end is lost stand for a file that was cut off there.
                return CheckEventLog(*folder, input.ends_with('\n') ? input + rest : input, soundSize);
            }};
}

Target MakeLocatorReplyTarget()
{
    return {Syntax::Text,
            {"HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\nPort=8080\r\n", "Other=1\nMapping=443\n"},
            {"Port=", "Mapping=", "\r", "\n"},
            [locator = std::make_shared<RawLocator>()](const std::string& input) {
                return CheckLocatorReply(*locator, input);
            }};
}

} // namespace mutation
