// The editor window's page panel.
#pragma once

#include "EditorPage.h"

#include <QStackedWidget>

// The page panel: three pages, one shown at a time; its pages are transparent.
class EditorPagePanel : public QStackedWidget {
    Q_OBJECT
public:
    explicit EditorPagePanel(QWidget* parent = nullptr);
    QWidget* page(EditorPage page) const { return widget(int(page)); }
    int PageCount() const { return count(); }

protected:
    // Every page takes the panel's size, the hidden ones too, so their controls follow at once.
    void resizeEvent(QResizeEvent* e) override;
};
