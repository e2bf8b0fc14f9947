// The formatted-text control as a Word import target.
#include "FormattedTextImportTarget.h"

#include "FormattedText.h"
#include "RuntimeException.h"

namespace VUVImporter {

// requireObject throws NilObjectException on a null control, so the other methods use m_control
// unchecked; the control is borrowed, not owned.
FormattedTextImportTarget::FormattedTextImportTarget(FormattedText* control)
    : m_control(requireObject(control, "control"))
{
}

FTControl* FormattedTextImportTarget::modelControl()
{
    // The FormattedText itself, converted to its FTControl base; Word::Load builds its styles
    // reader on this control.
    return m_control;
}

void FormattedTextImportTarget::setMargins(double left, double right, double top, double bottom)
{
    m_control->setMargins(left, right, top, bottom);
}

void FormattedTextImportTarget::updateFull()
{
    m_control->updateFull();
}

} // namespace VUVImporter
