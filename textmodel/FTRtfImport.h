// One reading of RTF into a document, made by the layer above the model that knows the RTF import.
#pragma once

#include <QByteArray>

// The document asks its control for one (FTControl::newRtfImport) and runs it once; the model itself
// never depends on the import.
class FTRtfImport {
public:
    virtual ~FTRtfImport() = default;
    // Reads the whole RTF text into the document at its caret. Failures pass to the caller with the
    // document as far as it was built.
    virtual void parse(const QByteArray& rtf) = 0;
};
