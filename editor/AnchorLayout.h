// Keeps controls at fixed distances from the edges of their parent to which they are anchored, as the
// parent is resized. A control moved or resized by code keeps its new distances from then on.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class AnchorLayout : public QObject {
public:
    enum Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    explicit AnchorLayout(QObject* owner);

    // Anchors `control` to edges of its parent, taking its present distances to them.
    void add(QWidget* control, int anchors);
    // Lays out every control of `container` for its present size.
    void apply(QWidget* container);
    // The rectangle `control` takes in a container of the given size; its present one when it is not anchored.
    QRect frameIn(const QWidget* control, const QSize& containerSize);
    // Lays out every container now, also those hidden (a hidden widget hears of its new size only once
    // it is shown).
    void applyAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> control;
        int anchors = 0;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    void capture(Entry& entry);
    static QRect frame(const Entry& entry, const QSize& containerSize);
    Entry* find(const QObject* control);

    std::vector<Entry> m_entries;
    std::vector<QPointer<QWidget>> m_containers;
    bool m_applying = false;
};
