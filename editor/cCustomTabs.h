// The editor's tab strip: tabs drawn from picture pairs (selected and unselected looks) after a 25-point
// margin, a thin line beside them along the bottom, and a Change event when another tab is chosen.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Graphics;
class Picture;

// Clicks hit-test by the selected-look widths; drawing advances by the width of the picture drawn, so the
// two differ when a tab's pictures differ in width. Value is not checked against the number of tabs.
class cCustomTabs : public QWidget {
    Q_OBJECT
public:
    static constexpr int64_t kLeftMargin = 25;

    explicit cCustomTabs(QWidget* parent = nullptr);

    // Appends a tab; neither redraws nor changes Value. NilObjectException for a missing picture, so a
    // broken tab never reaches the drawing.
    virtual void AddTab(std::shared_ptr<Picture> selected, std::shared_ptr<Picture> notSelected);
    int64_t TabCount() const { return int64_t(m_arpSelected.size()); }

    int64_t Value() const { return mValue; }
    // A different value is stored, the colour panel closed (NilObjectException when the program has
    // none), the strip redrawn and Change raised once; the same value does nothing.
    void setValue(int64_t v);

    // The tab whose clickable span [left, right) holds x; none in the margin and beyond the last tab.
    std::optional<int64_t> TabAt(double x) const;

    // Draws the whole strip into g, whose surface is `width` × `height` points.
    void RenderTabs(Graphics& g, double width, double height);

signals:
    void Change();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int64_t mValue = 0;
    std::vector<std::shared_ptr<Picture>> m_arpSelected;
    std::vector<std::shared_ptr<Picture>> m_arpNotSelected;
    bool m_pressOnTab = false; // the press went down on a tab: its release selects
};
