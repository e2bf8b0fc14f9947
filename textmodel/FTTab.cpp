// A tab item: width to its stop, leaders, decorations and the invisible-character arrow.
#include "FTTab.h"

#include "FTControl.h"
#include "FTDocument.h"
#include "RTFWriter.h"
#include "RuntimeException.h"

#include <cmath>

FTTab::FTTab(FTControl* control, bool newId) : FTObject(control, newId)
{
    reset();
}

std::shared_ptr<FTBase> FTTab::clone()
{
    auto tab = std::make_shared<FTTab>(parentControl, false);
    copy(tab.get());
    tab->Leader = Leader;
    tab->tabPosition = tabPosition;
    return tab;
}

std::u32string FTTab::getText(bool)
{
    return U"\t";
}

int64_t FTTab::seekEndPosition(int64_t, int64_t)
{
    return 1;
}

void FTTab::getRTF(RTFWriter* writer)
{
    requireObject(writer, "RTF writer");
    writer->startGroup();
    FTObject::getRTF(writer);
    writer->setText(U"\t");
    writer->endGroup();
}

QString FTTab::GetTabLeaderExample(Tab_Leader_Type leader)
{
    switch (leader) {
    case Tab_Leader_Type::None:
        return QStringLiteral("None");
    case Tab_Leader_Type::Dots:
        return QString(10, QLatin1Char('.'));
    case Tab_Leader_Type::Underline:
        return QString(7, QLatin1Char('_'));
    case Tab_Leader_Type::Hyphens:
        return QString(6, QLatin1Char('-'));
    case Tab_Leader_Type::MiddleDots:
        return QString(10, QChar(0x00B7));
    }
    return QString();
}

FTTab::Tab_Leader_Type FTTab::GetTabLeaderFromText(const QString& text)
{
    for (int64_t v = 0; v <= 4; ++v) {
        if (text.compare(GetTabLeaderExample(Tab_Leader_Type(v)), Qt::CaseInsensitive) == 0)
            return Tab_Leader_Type(v);
    }
    return Tab_Leader_Type::None;
}

double FTTab::Width(double scale, double x)
{
    FTControl& c = control();
    FTDocument* document = c.getDoc();
    requireObject(document, "document");
    const double pointsPerInch = document->getMonitorPixelsPerInch() / c.ContextScaleFactor();
    return std::ceil(pointsPerInch * tabPosition * scale - x);
}

double FTTab::PartialWidth(int64_t, int64_t, double scale, double x)
{
    return Width(scale, x);
}
