#include "framework/diagnostics/guarded_call.h"

#include "framework/diagnostics/crash_summary.h"

#include <utility>

// GCC has no __try, so this file does what another compiler would emit for it: it puts a frame on the thread's list of
// exception handlers, and that frame's handler unwinds the list and jumps back.

namespace
{

constexpr std::size_t JumpBufferWords = 5; // what __builtin_setjmp needs

struct GuardFrame
{
    EXCEPTION_REGISTRATION_RECORD registration; // first, because Windows hands the handler its address
    const Hallmere::IStringObjectA* record;
    bool reporting;
    void* jumpBuffer[JumpBufferWords];
};

EXCEPTION_REGISTRATION_RECORD*& InnermostFrame() noexcept
{
    return reinterpret_cast<NT_TIB*>(::NtCurrentTeb())->ExceptionList;
}

// Lets the frames inside ours clean up, then continues in RunGuarded.
[[noreturn, gnu::noinline]] void UnwindTo(GuardFrame* frame, EXCEPTION_RECORD* exception) noexcept
{
    // RtlUnwind does not preserve the registers that a function must, so it cannot be called the ordinary way.
    auto* unwind = &::RtlUnwind;
    GuardFrame* volatile target = frame;
    asm volatile("pushl %%ebp\n\t"
                 "pushl $0\n\t"
                 "pushl %2\n\t"
                 "pushl $1f\n\t"
                 "pushl %1\n\t"
                 "call *%0\n"
                 "1:\n\t"
                 "popl %%ebp"
                 : "+a"(unwind), "+c"(frame), "+d"(exception)
                 :
                 : "ebx", "esi", "edi", "cc", "memory");
    __builtin_longjmp(target->jumpBuffer, 1);
}

EXCEPTION_DISPOSITION __cdecl HandleException(EXCEPTION_RECORD* exception, GuardFrame* frame, CONTEXT* context,
                                              void*) noexcept
{
    if (exception->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;

    // When the report crashes in its turn, another report would too.
    if (std::exchange(frame->reporting, true))
        UnwindTo(frame, exception);

    EXCEPTION_POINTERS pointers{exception, context};
    const LONG disposition = WriteCrashSummary(&pointers, frame->record, zxTraceGetSeverity(), zxTraceWriteLine);
    frame->reporting = false;
    if (disposition >= EXCEPTION_EXECUTE_HANDLER)
        UnwindTo(frame, exception);
    return disposition == EXCEPTION_CONTINUE_SEARCH ? ExceptionContinueSearch : ExceptionContinueExecution;
}

} // namespace

// The optimizer must not look into the body: it would find no reader of the frame, and no way back to the jump buffer.
[[gnu::noipa]] HRESULT RunGuarded(const Hallmere::IStringObjectA& record, HRESULT (*body)(void*) noexcept,
                                  void* context) noexcept
{
    GuardFrame frame{{InnermostFrame(), reinterpret_cast<PEXCEPTION_ROUTINE>(HandleException)}, &record};
    volatile HRESULT result = E_UNEXPECTED;
    if (__builtin_setjmp(frame.jumpBuffer) == 0)
    {
        InnermostFrame() = &frame.registration;
        result = body(context);
    }
    InnermostFrame() = frame.registration.Next;
    return result;
}
