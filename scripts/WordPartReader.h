// The base of the Word importer's part readers: the streaming XML reader with the checks that outside
// input needs before any handler runs.
#pragma once

#include "XmlReader.h"

namespace VUVImporter {

class WordPartReader : public XmlReader {
public:
    // Reads the part. A document type declaration (the only place entities can be declared, so the only
    // door to entity expansion) or elements nested deeper than kMaxElementDepth throw XmlException before
    // any handler has run. Malformed XML throws XmlException as the streaming reader does, after the
    // handlers of everything before the fault.
    void parsePart(const QString& text);
};

} // namespace VUVImporter
