// The control a Word import fills, as the importer sees it.
#pragma once

class FTControl;

namespace VUVImporter {

// The model objects the readers create take the control's model interface; beyond the document, the
// import asks the control for two things only, both here: the page margins and a full update at the end.
class WordImportTarget {
public:
    virtual ~WordImportTarget() = default;

    // The control as the text model knows it; its document (getDoc) receives the import.
    virtual FTControl* modelControl() = 0;
    // The control's page margins in inches (recorded for undo by the control itself).
    virtual void setMargins(double left, double right, double top, double bottom) = 0;
    // Composes and draws the whole document again.
    virtual void updateFull() = 0;
};

} // namespace VUVImporter
