// The page panel: three transparent pages of one size, one shown at a time.
#include "EditorPagePanel.h"

EditorPagePanel::EditorPagePanel(QWidget* parent)
    : QStackedWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("page%1").arg(i));
        addWidget(page);
    }
}

void EditorPagePanel::resizeEvent(QResizeEvent* e)
{
    QStackedWidget::resizeEvent(e);
    for (int i = 0; i < count(); ++i)
        widget(i)->setGeometry(contentsRect());
}
