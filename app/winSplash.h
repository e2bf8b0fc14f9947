// The start-up splash: the splash picture with the copyright line, closed after 3 seconds or by a click.
#pragma once

#include "Picture.h"
#include "Timer.h"

#include <QDialog>
#include <memory>

class QLabel;

class winSplash : public QDialog {
    Q_OBJECT
public:
    explicit winSplash(QWidget* parent = nullptr);

    // Shows the splash and returns once it has closed.
    void ShowModal();

    QWidget* cvLogo() const { return m_cvLogo; }
    QLabel* lblCopyright() const { return m_lblCopyright; }
    Timer& tmrClose() { return m_tmrClose; }
    Timer& tmrCloseAlternate() { return m_tmrCloseAlternate; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Event_Open();

    class Canvas;
    std::shared_ptr<Picture> m_nHd_pictLogo;
    QWidget* m_cvLogo = nullptr;
    QLabel* m_lblCopyright = nullptr;
    Timer m_tmrClose;
    Timer m_tmrCloseAlternate;
};
