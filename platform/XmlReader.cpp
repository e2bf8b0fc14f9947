// The streaming XML reader over QXmlStreamReader.
#include "XmlReader.h"

#include "RuntimeException.h"

#include <QXmlStreamReader>

void XmlReader::parse(const QString& text)
{
    QXmlStreamReader reader(text);
    // With namespace processing off, names arrive as written, prefix included, and namespace
    // declarations reach StartElement as ordinary attributes.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            StartDocument();
            break;
        case QXmlStreamReader::EndDocument:
            EndDocument();
            break;
        case QXmlStreamReader::StartElement:
            StartElement(reader.qualifiedName().toString(), XmlAttributeList(reader.attributes()));
            break;
        case QXmlStreamReader::EndElement:
            EndElement(reader.qualifiedName().toString());
            break;
        case QXmlStreamReader::Characters:
            Characters(reader.text().toString());
            break;
        // Comments, processing instructions, the document type and entity references raise no
        // hook.
        default:
            break;
        }
    }
    // The line and column are the reader's position where it stopped at the fault.
    if (reader.hasError())
        throw XmlException(QStringLiteral("%1 (line %2, column %3)")
                               .arg(reader.errorString())
                               .arg(reader.lineNumber())
                               .arg(reader.columnNumber()));
}
