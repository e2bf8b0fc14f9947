// The picture tab strip: hit test, selection and drawing.
#include "cCustomTabs.h"

#include "AppColors.h"
#include "EventGuard.h"
#include "Graphics.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "clsMacColorPicker.h"

#include <QMouseEvent>
#include <QPaintEvent>

cCustomTabs::cCustomTabs(QWidget* parent)
    : QWidget(parent)
{
}

// Both pictures are checked before either is appended. A missing one therefore leaves both lists
// unchanged and the same length, which RenderTabs relies on when it reads them with one index.
void cCustomTabs::AddTab(std::shared_ptr<Picture> selected, std::shared_ptr<Picture> notSelected)
{
    requireObject(selected.get(), "selected tab picture");
    requireObject(notSelected.get(), "unselected tab picture");
    m_arpSelected.push_back(std::move(selected));
    m_arpNotSelected.push_back(std::move(notSelected));
}

// The value is stored before anything else, so a handler of Change already reads the new Value. It
// is stored even when closing the colour panel throws.
void cCustomTabs::setValue(int64_t v)
{
    if (v == mValue)
        return;
    mValue = v;
    requireObject(AppColors::MacColorPicker.data(), "colour panel")->CloseColorPicker();
    update();
    emit Change();
}

// Spans are laid end to end from the margin by the selected-look widths. For tabs 80 and 60 wide,
// x 25 to 104.9 gives tab 0, x 105 to 164.9 gives tab 1, and x 24 or 165 gives none.
std::optional<int64_t> cCustomTabs::TabAt(double x) const
{
    double left = kLeftMargin;
    for (size_t i = 0; i < m_arpSelected.size(); ++i) {
        const double right = left + double(m_arpSelected[i]->width());
        if (left <= x && x < right)
            return int64_t(i);
        left = right;
    }
    return std::nullopt;
}

// The bottom line runs at height - 1 from 0 to the margin, and again from the last tab's right
// edge to `width`, so it is left out only under the tabs. A Value outside the tabs draws every tab
// unselected.
void cCustomTabs::RenderTabs(Graphics& g, double width, double height)
{
    g.setForeColor(AppColors::LineUnderneathTabsColor());
    g.setPenWidth(2);
    g.setPenHeight(2);
    g.drawLine(0, height - 1, kLeftMargin, height - 1);
    double x = kLeftMargin;
    for (size_t i = 0; i < m_arpSelected.size(); ++i) {
        const Picture& p = int64_t(i) == mValue ? *m_arpSelected[i] : *m_arpNotSelected[i];
        g.drawPicture(p, x, 0);
        x += double(p.width());
    }
    g.drawLine(x, height - 1, width, height - 1);
}

void cCustomTabs::mousePressEvent(QMouseEvent* e)
{
    // Only a press on a tab is followed by its release; one beside the tabs goes to the parent.
    m_pressOnTab = TabAt(e->position().x()).has_value();
    if (m_pressOnTab)
        e->accept();
    else
        e->ignore();
}

// The tab is looked up again at the release point, so a press on one tab and release on another
// selects the second. A release beside the tabs selects nothing, and the press flag is cleared
// either way.
void cCustomTabs::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_pressOnTab)
        return;
    m_pressOnTab = false;
    const double x = e->position().x();
    EventGuard::run([this, x] {
        if (const auto tab = TabAt(x))
            setValue(*tab);
    });
}

// The whole strip is drawn on every paint, whatever region the event asks for.
void cCustomTabs::paintEvent(QPaintEvent*)
{
    EventGuard::run([this] {
        Graphics g(this);
        RenderTabs(g, width(), height());
    });
}
