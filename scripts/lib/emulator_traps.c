/*
 * Preloaded into the 32-bit programs that QEMU runs. QEMU leaves the trap number out of a signal's context, and Wine
 * then takes every fault for an illegal instruction: access violations are not caught and guard pages do not work.
 * This wraps the fault handlers to fill it in.
 *
 * It declares what it needs of i386 Linux itself, so that building it takes no 32-bit C library.
 */

enum
{
    SIGILL = 4,
    SIGTRAP = 5,
    SIGFPE = 8,
    SIGSEGV = 11
};
enum
{
    SA_SIGINFO = 4,
    SI_KERNEL = 0x80,
    FPE_INTDIV = 1
};
enum
{
    TRAP_DIVIDE = 0,
    TRAP_STEP = 1,
    TRAP_BREAK = 3,
    TRAP_OPCODE = 6,
    TRAP_PROTECTION = 13,
    TRAP_PAGE = 14,
    TRAP_X87 = 16
};

struct siginfo
{
    int number, error, code;
};
struct ucontext
{
    int flags, link, stack[3], registers[12], trap;
};

typedef void (*handler)(int, struct siginfo*, struct ucontext*);
struct sigaction
{
    handler handler;
    unsigned mask[32];
    int flags;
    void (*restorer)(void);
};

int __sigaction(int signal, const struct sigaction* action, struct sigaction* previous);

static handler handlers[SIGSEGV + 1];

static int trap_number(const struct siginfo* info)
{
    switch (info->number)
    {
    case SIGSEGV:
        return info->code == SI_KERNEL ? TRAP_PROTECTION : TRAP_PAGE;
    case SIGTRAP:
        return info->code == SI_KERNEL ? TRAP_BREAK : TRAP_STEP;
    case SIGFPE:
        return info->code == FPE_INTDIV ? TRAP_DIVIDE : TRAP_X87;
    default:
        return TRAP_OPCODE;
    }
}

static void on_fault(int signal, struct siginfo* info, struct ucontext* context)
{
    if (context->trap < 0)
        context->trap = trap_number(info);
    handlers[signal](signal, info, context);
}

int sigaction(int signal, const struct sigaction* action, struct sigaction* previous)
{
    const int is_fault = signal == SIGILL || signal == SIGTRAP || signal == SIGFPE || signal == SIGSEGV;
    if (!is_fault || !action || !(action->flags & SA_SIGINFO) || action->handler == on_fault)
        return __sigaction(signal, action, previous);

    struct sigaction wrapped = *action;
    wrapped.handler = on_fault;
    handlers[signal] = action->handler;
    return __sigaction(signal, &wrapped, previous);
}
