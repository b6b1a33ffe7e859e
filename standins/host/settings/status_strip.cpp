#include "standins/host/settings/status_strip.h"

#include "standins/host/core/look.h"
#include "standins/host/settings/page_layout.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace standin::settings
{
namespace
{

constexpr int Padding = 9;
constexpr int DetailGap = 3;
constexpr int ProgressWidth = 220;
constexpr int BackgroundPercent = 12;
constexpr int EdgePercent = 40;

} // namespace

int StatusStrip::Show(const Status& status, int width)
{
    const int margin = Scaled(PageMargin);
    const int progressWidth = status.isBusy ? std::min(Scaled(ProgressWidth), width / 3) : 0;
    const int textWidth = width - 2 * margin - progressWidth;
    const bool standsOut = status.isBusy || !status.detail.empty();

    Notice notice = status.notice;
    if (status.percent)
        notice.text += L' ' + std::to_wstring(*status.percent) + L'%';

    m_drawing = {};
    m_severity = status.isBusy ? Severity::Information : notice.severity;
    int y = Scaled(Padding);
    ShowProgress(status, {margin + textWidth, y, width - margin, y + Drawing::LineHeight()});
    y += m_drawing.AddNotice(notice,
                             standsOut                      ? BoldInk()
                             : m_severity == Severity::None ? FaintInk()
                                                            : PlainInk(),
                             {margin, y}, textWidth);
    if (!status.detail.empty())
    {
        const int indent = Drawing::IndentOf(notice.severity);
        y += Scaled(DetailGap);
        y += m_drawing.AddText(status.detail, PlainInk(), {margin + indent, y}, textWidth - indent);
    }
    y += Scaled(Padding);
    m_drawing.AddBar({0, y, width, y + 1}, Tint(AccentOf(m_severity), EdgePercent));

    ::SetWindowTextW(Handle(), ToText(status).c_str());
    ::InvalidateRect(Handle(), nullptr, FALSE);
    return y + 1;
}

// A bar takes its style when it is created.
void StatusStrip::ShowProgress(const Status& status, const RECT& bounds)
{
    if (m_progress && (!status.isBusy || m_progressIsMeasured != status.percent.has_value()))
        ::DestroyWindow(std::exchange(m_progress, nullptr));
    if (!status.isBusy)
        return;

    m_progressIsMeasured = status.percent.has_value();
    if (!m_progress)
        m_progress = CreateChild(Handle(), PROGRESS_CLASSW, m_progressIsMeasured ? PBS_SMOOTH : PBS_MARQUEE);
    Place(m_progress, bounds);
    if (status.percent)
        ::SendMessageW(m_progress, PBM_SETPOS, *status.percent, 0);
    else
        ::SendMessageW(m_progress, PBM_SETMARQUEE, TRUE, 0);
}

winui::MessageResult StatusStrip::OnMessage(const winui::Message& message)
{
    switch (message.id)
    {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        m_drawing.Paint(Handle(), Tint(AccentOf(m_severity), BackgroundPercent));
        return 0;
    case WM_DESTROY:
        m_progress = nullptr;
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace standin::settings
