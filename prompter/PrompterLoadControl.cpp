// The loading thread's still picture of the prompter's text control.
#include "PrompterLoadControl.h"

// Each value is read once through `source`'s own getters; the overrides then answer from these
// fields, so later changes to `source` never reach this control.
PrompterLoadControl::PrompterLoadControl(FTControl& source)
    : m_displayScale(source.getDisplayScale())
    , m_scale(source.getScale())
    , m_contextScale(source.ContextScaleFactor())
    , m_pageView(source.isPageViewMode())
    , m_singleView(source.isSingleViewMode())
    , m_defaultFont(source.DefaultFont())
    , m_defaultFontSize(source.DefaultFontSize())
    , m_link(source.defaultHyperLinkColor())
    , m_linkRollover(source.defaultHyperLinkColorRollover())
    , m_linkVisited(source.defaultHyperLinkColorVisited())
    , m_linkDisabled(source.defaultHyperLinkColorDisabled())
    , m_allowPictures(source.AllowPictures())
    , m_showInvisibles(source.ShowInvisibles())
    , m_invisiblesColor(source.InvisiblesColor())
    , m_background(source.BackgroundColor())
    , m_defaultTextColor(source.DefaultTextColor())
    , m_pixelsPerInch(source.GetMonitorPixelsPerInch())
    , m_displayWidth(source.getDisplayWidth())
    , m_displayHeight(source.getDisplayHeight())
{
}

// Trims the name, then maps an empty name, or "System" or "SmallSystem" in any letter case, to
// Arial. For example, " system " gives "Arial" and " Times " gives "Times".
QString PrompterLoadControl::checkFontName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
        || trimmed.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Arial");
    return trimmed;
}

// The display and the page are treated as one sheet: (40, 90) maps to page 0 at (40, 90).
void PrompterLoadControl::convertDisplayToPageCoordinates(int64_t x, int64_t y, int64_t& page, int64_t& pageX,
                                                          int64_t& pageY)
{
    page = 0;
    pageX = x;
    pageY = y;
}

// Always reports no picture, with a null page and a zero origin, so callers must test the result
// before using `page`.
bool PrompterLoadControl::findPictureCoordinates(FTPicture*, FTPage*& page, int64_t& left, int64_t& top)
{
    page = nullptr;
    left = 0;
    top = 0;
    return false;
}
