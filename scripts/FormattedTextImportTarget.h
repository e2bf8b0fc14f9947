// A formatted-text control as the target of a Word import.
#pragma once

#include "WordImportTarget.h"

class FormattedText;

namespace VUVImporter {

class FormattedTextImportTarget : public WordImportTarget {
public:
    // NilObjectException without a control. The control must outlive the import.
    explicit FormattedTextImportTarget(FormattedText* control);

    FTControl* modelControl() override;
    // The control's own setMargins: nothing when the margins are unchanged, otherwise the change, the
    // re-layout and the control's change notification.
    void setMargins(double left, double right, double top, double bottom) override;
    void updateFull() override;

private:
    FormattedText* m_control;
};

} // namespace VUVImporter
