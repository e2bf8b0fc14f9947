// A formatted-text control used as a hidden conversion target: always edit view with small margins.
#pragma once

#include "FormattedText.h"

class FTEditField : public FormattedText {
    Q_OBJECT
public:
    // Its design values: page view on a page of 0 × 0 inches, pictures allowed, a print margin of 0.5 inch.
    explicit FTEditField(QWidget* parent = nullptr);

protected:
    // Switches to edit view with 0.06 inch margins and no pilcrows, then raises the field's own Open.
    void Open() override;
    // The field never has a horizontal scroll bar.
    FTScrollbar* GetHorizontalScrollbar() override { return nullptr; }
    // The field's own Open event to its host.
    virtual void FieldOpen() {}

private:
    int64_t ignoreMe = 0;
};
