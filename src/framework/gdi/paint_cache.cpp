#include "framework/gdi/paint_cache.h"

#include "qz/pkw/osdep/sync_object.h"

#include <algorithm>

namespace
{

Hallmere::CqzCS g_cachesLock;
std::map<DWORD, std::shared_ptr<PaintCache>> g_cachesByThread;

SIZE SizeOf(const RECT& area) noexcept
{
    return {area.right - area.left, area.bottom - area.top};
}

bool Covers(SIZE outer, SIZE inner) noexcept
{
    return outer.cx >= inner.cx && outer.cy >= inner.cy;
}

// What the target lets through of the window's client area, in device units.
RECT PaintedArea(HDC target, const RECT& client) noexcept
{
    RECT clip{};
    ::GetClipBox(target, &clip);
    ::LPtoDP(target, reinterpret_cast<POINT*>(&clip), 2);
    const RECT normalized{std::min(clip.left, clip.right), std::min(clip.top, clip.bottom),
                          std::max(clip.left, clip.right), std::max(clip.top, clip.bottom)};
    RECT painted{};
    ::IntersectRect(&painted, &normalized, &client);
    return painted;
}

// The target's mapping, shifted so that the painted area lands in the corner of the bitmap.
void CopyMapping(HDC target, HDC memory, const RECT& painted) noexcept
{
    SIZE extent{};
    POINT origin{};
    ::SetMapMode(memory, MM_ANISOTROPIC);
    ::GetWindowExtEx(target, &extent);
    ::SetWindowExtEx(memory, extent.cx, extent.cy, nullptr);
    ::GetWindowOrgEx(target, &origin);
    ::SetWindowOrgEx(memory, origin.x, origin.y, nullptr);
    ::GetViewportExtEx(target, &extent);
    ::SetViewportExtEx(memory, extent.cx, extent.cy, nullptr);
    ::GetViewportOrgEx(target, &origin);
    ::SetViewportOrgEx(memory, origin.x - painted.left, origin.y - painted.top, nullptr);
}

void ResetMapping(HDC dc) noexcept
{
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
    ::SetMapMode(dc, MM_TEXT);
}

} // namespace

PaintCache::ColorFormat PaintCache::ColorFormat::Of(HDC dc) noexcept
{
    return {::GetDeviceCaps(dc, BITSPIXEL), ::GetDeviceCaps(dc, PLANES)};
}

HDC PaintCache::GetPaintBuffer(HWND window, HDC target)
{
    if (m_buffersInUse == m_buffers.size())
        m_buffers.emplace_back();
    Buffer& buffer = m_buffers[m_buffersInUse];

    RECT client{};
    ::GetClientRect(window, &client);
    buffer.target = target;
    buffer.painted = PaintedArea(target, client);

    const SIZE painted = SizeOf(buffer.painted);
    const SIZE largest = NoteArea(window, painted, SizeOf(client));
    const bool fits = Covers(buffer.size, painted) && Covers(largest, buffer.size);
    buffer.memory.emplace(target);
    if (!buffer.bitmap || !fits || buffer.format != ColorFormat::Of(target))
        RecreatePaintBuffer(buffer, largest);

    buffer.memory->Select(buffer.bitmap.Get());
    CopyMapping(target, buffer.memory->Get(), buffer.painted);
    ::SelectClipRgn(buffer.memory->Get(), CqzRgn(::CreateRectRgn(0, 0, painted.cx, painted.cy)).Get());
    ++m_buffersInUse;
    return buffer.memory->Get();
}

void PaintCache::FlushPaintBuffer() noexcept
{
    Buffer& buffer = m_buffers[--m_buffersInUse];
    const SIZE size = SizeOf(buffer.painted);

    const int savedState = ::SaveDC(buffer.target);
    ResetMapping(buffer.target);
    ResetMapping(buffer.memory->Get());
    ::BitBlt(buffer.target, buffer.painted.left, buffer.painted.top, size.cx, size.cy, buffer.memory->Get(), 0, 0,
             SRCCOPY);
    ::RestoreDC(buffer.target, savedState);
    buffer.memory.reset();
}

bool PaintCache::RemoveWindow(HWND window) noexcept
{
    m_largestAreas.erase(window);
    return !m_largestAreas.empty();
}

// Answers the largest width and height among all the windows.
SIZE PaintCache::NoteArea(HWND window, SIZE painted, SIZE client)
{
    // A window that has become smaller starts afresh.
    SIZE& area = m_largestAreas[window];
    area.cx = area.cx > client.cx ? painted.cx : std::max(area.cx, painted.cx);
    area.cy = area.cy > client.cy ? painted.cy : std::max(area.cy, painted.cy);

    SIZE largest{1, 1};
    for (const auto& [each, size] : m_largestAreas)
        largest = {std::max(largest.cx, size.cx), std::max(largest.cy, size.cy)};
    return largest;
}

void PaintCache::RecreatePaintBuffer(Buffer& buffer, SIZE size) noexcept
{
    const CqzScreenDC screen;
    buffer.bitmap.Reset();
    buffer.bitmap.Reset(::CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    buffer.size = size;
    buffer.format = ColorFormat::Of(screen.Get());
}

std::shared_ptr<PaintCache> GetThreadPaintCache()
{
    const Hallmere::CqzLock lock(g_cachesLock);
    std::shared_ptr<PaintCache>& cache = g_cachesByThread[::GetCurrentThreadId()];
    if (!cache)
        cache = std::make_shared<PaintCache>();
    return cache;
}

void ReleaseWindowPaintBuffers(HWND window) noexcept
{
    const Hallmere::CqzLock lock(g_cachesLock);
    const auto entry = g_cachesByThread.find(::GetCurrentThreadId());
    if (entry != g_cachesByThread.end() && !(entry->second && entry->second->RemoveWindow(window)))
        g_cachesByThread.erase(entry);
}
