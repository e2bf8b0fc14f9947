// The bridges through which the model asks the host: each raises its event, and a host that does not handle
// it gives the event's neutral answer. A host's failure passes to the model code that asked.
#include "FormattedText.h"

#include "Text.h"
#include "VUVUndoManager.h"

std::shared_ptr<FTParagraphStyle> FormattedText::callDefaultParagraphStyle()
{
    return DefaultParagraphStyle();
}

std::shared_ptr<FTPage> FormattedText::callNewPage()
{
    return NewPage();
}

void FormattedText::callDrawLine(FTParagraphProxy* proxy, FTLine* line, Graphics* g, bool drawBeforeSpace,
                                 int64_t firstIndent, int64_t page, double x, double y, int64_t left, int64_t right,
                                 int64_t alignment, bool printing, double scale)
{
    DrawLine(proxy, line, g, drawBeforeSpace, firstIndent, page, x, y, left, right, alignment, printing, scale);
}

void FormattedText::callPrePageDraw(Graphics* g, FTPage* page, bool printing, double scale)
{
    PrePageDraw(g, page, printing, scale);
}

void FormattedText::callPostPageDraw(Graphics* g, FTPage* page, bool printing, double scale)
{
    PostPageDraw(g, page, printing, scale);
}

std::shared_ptr<FTObject> FormattedText::callXmlObjectCreate(const XmlAttributeList& attributes)
{
    return XmlObjectCreateFromAttributeList(attributes);
}

std::shared_ptr<FTObject> FormattedText::callXmlObjectCreate(const XmlElement& element)
{
    return XmlObjectCreate(element);
}

void FormattedText::callUnrecognizedXmlObject(const XmlAttributeList& attributes)
{
    UnrecognizedXmlObjectFromAttributeList(attributes);
}

void FormattedText::callUnrecognizedXmlObject(const XmlElement& element)
{
    UnrecognizedXmlObject(element);
}

QString FormattedText::callXmlEncodeTag(FTBase* object)
{
    return XmlEncodeTag(object);
}

void FormattedText::callXmlDecodeTag(const QString& base64, FTBase* object)
{
    if (base64.isEmpty())
        return;
    XmlDecodeTag(QString::fromUtf8(Text::fromBase64(base64.toLatin1())), object);
}

void FormattedText::callInsertionPointChangedEvent(const FTInsertionOffset& previous, const FTInsertionOffset& current)
{
    // Caret moves made while the control opens are not reported.
    if (!initialized)
        return;
    // Every caret change ends the open typing group but the typing's own: those made inside the typing
    // entries, and a caret standing where the group's next key goes (keys recorded as typing and inserted
    // through the document directly leave it there).
    if (!m_typingEdit && (undo == nullptr || !undo->isAtTypingEnd(current)))
        endTypingGroup();
    InsertionPointChanged(previous, current);
    checkSpellingLive(previous, current);
}

void FormattedText::callSelectionChangedEvent()
{
    SelectionChanged();
}
