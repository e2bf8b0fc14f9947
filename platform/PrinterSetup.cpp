// The setup of a print job, read from a paged surface.
#include "PrinterSetup.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QRect>

PrinterSetup PrinterSetup::forDevice(const QPagedPaintDevice& device)
{
    PrinterSetup ps;
    ps.HorizontalResolution = device.logicalDpiX();
    ps.VerticalResolution = device.logicalDpiY();
    ps.Width = device.width();
    ps.Height = device.height();
    const QPageLayout layout = device.pageLayout();
    // Both rectangles are asked for in dots at the device's horizontal resolution.
    const QRect paper = layout.fullRectPixels(int(ps.HorizontalResolution));
    const QRect printable = layout.paintRectPixels(int(ps.HorizontalResolution));
    // The printable rectangle's left edge is the margin from the paper's edge; negating it places
    // the paper's corner relative to the origin (a 50-dot margin gives PageLeft -50).
    ps.PageLeft = -int64_t(printable.left());
    ps.PageTop = -int64_t(printable.top());
    ps.PageWidth = paper.width();
    ps.PageHeight = paper.height();
    return ps;
}
