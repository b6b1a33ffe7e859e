#include "qz/pkw/osdep/message_box.h"

#include "qz/pkw/osdep/unique_handle.h"

#include <process.h>

namespace qz::pkw::osdep
{
namespace
{

struct Box
{
    HWND owner;
    const char* text;
    const char* caption;
    UINT style;
};

unsigned __stdcall ShowBox(void* context) noexcept
{
    const Box& box = *static_cast<const Box*>(context);
    return static_cast<unsigned>(::MessageBoxA(box.owner, box.text, box.caption, box.style));
}

} // namespace

int MessageBoxOnThread(HWND owner, const char* text, const char* caption, UINT style) noexcept
{
    Box box{owner, text, caption, style};
    const UniqueHandle thread(reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, ShowBox, &box, 0, nullptr)));
    if (!thread)
        return 0;

    DWORD button = 0;
    ::WaitForSingleObject(thread.Get(), INFINITE);
    ::GetExitCodeThread(thread.Get(), &button);
    return static_cast<int>(button);
}

} // namespace qz::pkw::osdep
