/*
 * Records a crash in up to three places: a dump, a trace line and "summary.log". The call
 * description and the time are made first, since both the dump's record and the report text use
 * them. The dump comes next, because its path decides whether there is a summary and in which
 * folder. Exceptions are held inside HostCall, so the filter still returns a disposition.
 */
#include "framework/diagnostics/crash_summary.h"

#include "framework/process/os_name.h"
#include "qz/pkw/osdep/date_time.h"
#include "qz/pkw/osdep/delay_load.h"
#include "qz/pkw/osdep/file_system.h"
#include "qz/pkw/osdep/folders.h"
#include "qz/pkw/osdep/hresult.h"
#include "qz/pkw/osdep/path.h"
#include "qz/pkw/osdep/text_file.h"
#include "qz/pkw/tokenizer.h"
#include "qz/pkw/trace_record.h"
#include "sdk/error_reporting.h"

#include <array>

namespace osdep = qz::pkw::osdep;

namespace
{

constexpr std::size_t MaxCallTextLength = 1024;
constexpr std::wstring_view PluginArgument = L"plugin=";

// "Func: Open Args: plugin=abc x=1" becomes "Function=Open Plugin=abc".
WideString DescribeCall(const Hallmere::IStringObjectA& call)
{
    std::array<char, MaxCallTextLength> buffer{};
    // Splits at spaces, so the function name and the plugin value each end at the next space.
    qz::pkw::Tokenizer<WideString> tokens(WideString(call.GetString(buffer.data(), buffer.size())), L" ");

    WideString context;
    while (tokens.HasMoreTokens())
    {
        const WideString token = tokens.NextToken();
        if (token == L"Func:")
            context = L"Function=" + tokens.NextToken();
        else if (token.View().starts_with(PluginArgument))
            return context + L" Plugin=" + token.SubString(PluginArgument.size());
    }
    // Reached when no token starts with "plugin=": "Func: Open x=1" gives "Function=Open", and a
    // text without "Func:" gives an empty context.
    return context;
}

WideString CurrentTimeText()
{
    return osdep::AbsTimeToString(osdep::GetCurrentAbsTime(),
                                  {.date = L"%Y-%m-%d", .time = L"%H:%M:%S", .fractionDigits = 3});
}

CrashReportRecord MakeRecord(const EXCEPTION_POINTERS* exception, const WideString& context, const WideString& time)
{
    CrashReportRecord record{CrashReportRecord::CurrentVersion};
    // Without an exception record, the code and address keep their initial values.
    if (exception && exception->ExceptionRecord)
    {
        record.exceptionCode = exception->ExceptionRecord->ExceptionCode;
        record.exceptionAddress = reinterpret_cast<INT_PTR>(exception->ExceptionRecord->ExceptionAddress);
    }
    // One element less than the array's size is offered to each copy, which leaves room for the
    // terminator.
    context.Copy(record.context, std::size(record.context) - 1);
    time.Copy(record.localTime, std::size(record.localTime) - 1);
    return record;
}

NarrowString Line(const WideString& label, const WideString& text)
{
    return NarrowString(label + text + L" \n");
}

NarrowString ReportText(const WideString& time, const WideString& dumpPath, const WideString& context)
{
    // The first line is present in every report; the dump and context lines appear only when there
    // is something to name. A dump path of "C:\logs\a.dmp" is shown as "a.dmp".
    NarrowString text = Line(time, L" Caught exception!");
    if (!dumpPath.IsEmpty())
        text += Line(L"Minidump filename: ", osdep::GetFileName(dumpPath));
    if (!context.IsEmpty())
        text += Line(L"Exception context: ", context);
    return text;
}

void AppendToSummary(const WideString& dumpPath, const NarrowString& text)
{
    const WideString path = osdep::JoinPath(osdep::GetParentPath(osdep::MakeAbsolute(dumpPath)), L"summary.log");
    // Has to be asked before the file is opened, since opening for append can create it. The
    // process and system lines are thus written once, at the top of a new file.
    const bool isNew = !osdep::IsFile(path);

    osdep::TextFile file(path, osdep::TextMode::Append, osdep::OnFailure::Quiet);
    if (!file.IsOpen())
        return;
    if (isNew)
    {
        file.Write(Line(L"Process: ", osdep::GetFileName(osdep::GetExePath())));
        file.Write(Line(L"OS: ", GetOsDisplayName(OsDetails::Yes)));
    }
    file.Write(text);
}

} // namespace

LONG WriteCrashSummary(EXCEPTION_POINTERS* exception, const Hallmere::IStringObjectA* call, std::uint32_t severity,
                       TraceLineWriter writeLine) noexcept
{
    // Set in advance, so it is also the answer when the library is absent or something throws
    // before the dump call has returned.
    LONG disposition = EXCEPTION_EXECUTE_HANDLER;
    HostCall([&] {
        const WideString context = call ? DescribeCall(*call) : WideString();
        const WideString time = CurrentTimeText();
        const CrashReportRecord record = MakeRecord(exception, context, time);

        // Starts out empty, and a path that stays empty later means that there is no dump to put a
        // summary beside.
        wchar_t dumpPath[MAX_PATH] = {};
        if (const auto library = osdep::ProbeDelayImport(ErrorReportingLibrary, "qzer_generateDumpFile"))
            disposition = qzer_generateDumpFile(exception, &record, dumpPath, std::size(dumpPath));

        const NarrowString text = ReportText(time, dumpPath, context);
        // The writer gets a HostCall of its own, so that an exception from it does not cost the
        // summary below.
        if (call && writeLine && (severity & TraceErrors))
            HostCall([&] { writeLine(TraceErrorMarker, text.Data(), true); });
        if (*dumpPath)
            AppendToSummary(dumpPath, text);
    });
    return disposition;
}
