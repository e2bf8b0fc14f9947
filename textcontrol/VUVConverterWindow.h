// The hidden converter window: a scratch edit-view control whose document turns segments into document XML.
#pragma once

#include <QWidget>

class FTEditField;
class QTextEdit;

// Never shown. Its controls exist once it is constructed, and `Target` has opened, so its document exists.
// Like every window it is given, the control's edit commands reach the control's own actions.
class VUVConverterWindow : public QWidget {
    Q_OBJECT
public:
    explicit VUVConverterWindow(QWidget* parent = nullptr);
    ~VUVConverterWindow() override;

    FTEditField* Target() const { return m_target; }
    // Made with the window; nothing reads or writes it.
    QTextEdit* TargetTextArea() const { return m_targetTextArea; }

protected:
    // Keeps `Target` on its distances to all four edges, as a resize would.
    void resizeEvent(QResizeEvent* event) override;

private:
    FTEditField* m_target = nullptr;
    QTextEdit* m_targetTextArea = nullptr;
};
