#pragma once

#include "framework/gdi/gdi_objects.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>

// The off-screen bitmaps that the flicker-free windows of one thread share: one for each level of nested painting, as
// large as the largest area that any of the windows paints. Only its own thread uses a cache.
class PaintCache : qz::pkw::Noncopyable
{
public:
    // A context that draws off screen, with the mapping and clipping of the target. It lasts until FlushPaintBuffer.
    HDC GetPaintBuffer(HWND window, HDC target);

    // Copies the buffer that was taken last to its target.
    void FlushPaintBuffer() noexcept;

    // False when the cache has no window left.
    bool RemoveWindow(HWND window) noexcept;

private:
    struct ColorFormat
    {
        int bitsPerPixel = 0;
        int planes = 0;

        static ColorFormat Of(HDC dc) noexcept;
        bool operator==(const ColorFormat&) const noexcept = default;
    };

    struct Buffer
    {
        CqzBitmap bitmap;
        SIZE size{};
        ColorFormat format;

        // During a paint.
        std::optional<CqzMemoryDC> memory;
        HDC target = nullptr;
        RECT painted{}; // in device units
    };

    SIZE NoteArea(HWND window, SIZE painted, SIZE client);
    static void RecreatePaintBuffer(Buffer& buffer, SIZE size) noexcept;

    std::map<HWND, SIZE> m_largestAreas;
    std::deque<Buffer> m_buffers;
    std::size_t m_buffersInUse = 0;
};

// The calling thread's cache, which is created with its first paint and ends with its last window.
std::shared_ptr<PaintCache> GetThreadPaintCache();
void ReleaseWindowPaintBuffers(HWND window) noexcept;
