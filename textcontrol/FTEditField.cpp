// The hidden conversion field.
#include "FTEditField.h"

FTEditField::FTEditField(QWidget* parent) : FormattedText(parent)
{
    // Page view on a page of 0 × 0 inches, with pictures allowed and 12-point Arial.
    Mode = Display_Mode::PageView;
    setAllowPictures(true);
    EditViewMargin = 0.0;
    EditViewPrintMargin = 0.5;
    PageWidth = 0.0;
    PageHeight = 0.0;
    setDefaultFont(QStringLiteral("Arial"));
    setDefaultFontSize(12);
    setDefaultTabStop(0.5);
}

void FTEditField::Open()
{
    // Edit view replaces page view here, before the field's own Open hook runs.
    setEditViewMode(0.06);
    setShowPilcrows(false);
    FieldOpen();
}
