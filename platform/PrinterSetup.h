// The setup of a print job as the text model reads it: resolution, printable area, paper and page range.
#pragma once

#include <cstdint>
#include <limits>

class QPagedPaintDevice;

// Lengths are printer dots. The drawing context of the job has its origin at the printable area's
// top-left corner, so the paper's corner lies at (PageLeft, PageTop), both 0 or negative.
class PrinterSetup {
public:
    // The geometry of a paged surface (a printer or a PDF writer) as it is set now, every page of the
    // document in range and one copy. A caller whose print dialog chose a range sets FirstPage and
    // LastPage itself.
    static PrinterSetup forDevice(const QPagedPaintDevice& device);

    int64_t HorizontalResolution = 72; // dots per inch
    int64_t VerticalResolution = 72;
    int64_t Width = 0;  // the printable area
    int64_t Height = 0;
    int64_t PageLeft = 0; // the paper's top-left corner, relative to the printable area
    int64_t PageTop = 0;
    int64_t PageWidth = 0; // the paper
    int64_t PageHeight = 0;
    // The pages to print, numbered from 1 and both included.
    int64_t FirstPage = 1;
    int64_t LastPage = std::numeric_limits<int32_t>::max();
    int64_t Copies = 1;
};
