// Selection style queries of the control: the document's answers, with the control's fixed arguments.
#include "FormattedText.h"

#include "FTDocument.h"
#include "RuntimeException.h"

namespace {

// Every query here reaches the document through this helper, so each one depends on the control
// holding one; requireObject is given the name "document" for the case where getDoc() has none.
FTDocument& documentOf(FormattedText& control)
{
    return *requireObject(control.getDoc(), "document");
}

} // namespace

FTParagraph::Alignment_Type FormattedText::selectionAlignment()
{
    // The zero value of Alignment_Type is the fixed argument passed to the document, and the
    // document's answer comes back unchanged.
    return documentOf(*this).selectionAlignment(FTParagraph::Alignment_Type(0));
}

double FormattedText::selectionLineSpacing()
{
    return documentOf(*this).selectionLineSpacing(-1.0);
}

QString FormattedText::selectionFontName()
{
    return documentOf(*this).selectionFontName(QString());
}

int64_t FormattedText::selectionFontSize()
{
    return documentOf(*this).selectionFontSize(-1);
}

// The document is asked with -1 as the fixed argument, and its answer is converted to double for
// the caller.
double FormattedText::SelectionOpacity()
{
    return double(documentOf(*this).selectionOpacity(-1));
}

// allSame is an out-parameter that only the document fills; this method sets nothing itself, so
// the caller sees whatever the document leaves there.
Color FormattedText::selectionFontColor(bool& allSame)
{
    return documentOf(*this).selectionFontColor(allSame);
}

Color FormattedText::selectionBackgroundColor(bool& allSame)
{
    return documentOf(*this).selectionBackgroundColor(allSame);
}

bool FormattedText::selectionHasBackgroundColor(bool& allSame)
{
    return documentOf(*this).selectionIsBackgroundColorDefined(allSame);
}

QString FormattedText::selectionHyperLink(bool& inNewWindow)
{
    return documentOf(*this).selectionHyperLink(inNewWindow);
}

// All eight colour and underline arguments are out-parameters passed straight through, and the
// bool result is the document's own answer.
bool FormattedText::selectionHyperLinkColor(Color& normal, Color& rollover, Color& visited, Color& disabled,
                                            bool& underlineNormal, bool& underlineRollover, bool& underlineVisited,
                                            bool& underlineDisabled)
{
    return documentOf(*this).selectionHyperLinkColor(normal, rollover, visited, disabled, underlineNormal,
                                                     underlineRollover, underlineVisited, underlineDisabled);
}

bool FormattedText::SelectionShadow(Color& shadowColor, double& shadowBlur, double& shadowOffset, double& shadowAngle,
                                    double& shadowOpacity, bool matchAny)
{
    return documentOf(*this).selectionShadow(shadowColor, shadowBlur, shadowOffset, shadowAngle, shadowOpacity,
                                             matchAny);
}

// matchAny is passed through unchanged; the styling commands call these queries with false to
// decide the value they apply to a range.
bool FormattedText::selectionBold(bool matchAny)
{
    return documentOf(*this).selectionBold(matchAny);
}

bool FormattedText::selectionItalic(bool matchAny)
{
    return documentOf(*this).selectionItalic(matchAny);
}

bool FormattedText::selectionUnderline(bool matchAny)
{
    return documentOf(*this).selectionUnderline(matchAny);
}

bool FormattedText::selectionStrikethrough(bool matchAny)
{
    return documentOf(*this).selectionStrikethrough(matchAny);
}

bool FormattedText::selectionSubscript(bool matchAny)
{
    return documentOf(*this).selectionSubscript(matchAny);
}

bool FormattedText::selectionSuperscript(bool matchAny)
{
    return documentOf(*this).selectionSuperscript(matchAny);
}

bool FormattedText::selectionMarked(bool matchAny)
{
    return documentOf(*this).selectionMarked(matchAny);
}
