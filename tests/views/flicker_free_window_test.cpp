#include "framework/gdi/flicker_free_window.h"
#include "framework/gdi/paint_cache.h"

#include <gmock/gmock.h>

namespace
{

// Draws one red pixel, and notes the bitmap that it was given.
struct Canvas : winui::Window
{
    static constexpr POINT Spot{20, 15};
    static constexpr COLORREF Red = RGB(255, 0, 0);

    Canvas(POINT position, SIZE size)
    {
        painter.Attach(Create({.style = WS_POPUP | WS_VISIBLE, .position = position, .size = size}));
    }

    void Paint(const RECT* area = nullptr) const
    {
        ::RedrawWindow(Handle(), area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }

    winui::MessageResult OnMessage(const winui::Message& message) override
    {
        if (message.id != WM_PRINTCLIENT)
            return std::nullopt;
        const auto dc = reinterpret_cast<HDC>(message.wParam);
        ::SetPixel(dc, Spot.x, Spot.y, Red);
        whileDrawing();
        bitmap = ::GetCurrentObject(dc, OBJ_BITMAP);
        ::GetObjectW(bitmap, sizeof(description), &description);
        return 0;
    }

    COLORREF ColorAt(POINT point) const { return ::GetPixel(CqzWindowDC(Handle()).Get(), point.x, point.y); }

    CqzFlickerFreeWnd painter;
    std::function<void()> whileDrawing = [] {};
    HGDIOBJ bitmap = nullptr;
    BITMAP description{};
};

} // namespace

TEST(FlickerFreeWindow, CopiesTheDrawingOfJustThePaintedAreaToItsPlace)
{
    Canvas canvas({0, 0}, {100, 100});
    canvas.Paint();
    canvas.painter.SetBackgroundSysColor(COLOR_HIGHLIGHT);
    const RECT area{10, 10, 30, 30};
    canvas.Paint(&area);

    EXPECT_EQ(canvas.ColorAt(Canvas::Spot), Canvas::Red);
    EXPECT_EQ(canvas.ColorAt({29, 29}), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.ColorAt({30, 30}), ::GetSysColor(COLOR_BTNFACE));
}

TEST(FlickerFreeWindow, SharesOneBitmapThatFollowsTheLargestWindow)
{
    Canvas small({0, 0}, {50, 40});
    Canvas large({100, 0}, {200, 100});
    large.Paint();
    small.Paint();
    EXPECT_EQ(small.bitmap, large.bitmap);
    EXPECT_EQ(small.description.bmWidth, 200);

    large.whileDrawing = [&] { small.Paint(); };
    large.Paint();
    EXPECT_NE(small.bitmap, large.bitmap) << "a paint inside a paint needs its own";

    large.Destroy();
    small.Paint();
    EXPECT_EQ(small.description.bmWidth, 50);

    small.Destroy();
    EXPECT_EQ(::GetObjectType(small.bitmap), 0U);
}
