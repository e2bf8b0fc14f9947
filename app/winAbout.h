// The About window: the About picture with the version line and the copyright line; one at a time.
#pragma once

#include "Picture.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;

class winAbout : public QWidget {
    Q_OBJECT
public:
    // The About window that is open, else a new one (which runs its opening steps). Callers then show it.
    static winAbout* Instance();
    // Instance(), shown and brought to the front: what the About commands call.
    static void ShowAbout();

    QWidget* Canvas1() const { return m_canvas; }
    QLabel* lblVersion() const { return m_lblVersion; }
    QLabel* lblCopyright() const { return m_lblCopyright; }
    QList<QPushButton*> diagnosticButtons() const;

private:
    winAbout();
    void Event_Open();
    // Sizes the window after the About picture and places it on its screen. Raises NilObjectException when
    // there is no About picture, leaving the window at its designed size.
    void open_NewHiDPI();

    std::shared_ptr<Picture> m_nHd_pictLogo;
    QWidget* m_canvas = nullptr;
    QLabel* m_lblVersion = nullptr;
    QLabel* m_lblCopyright = nullptr;
    QPushButton* m_btnDebugFailTest = nullptr;
    QPushButton* m_btnProfileOn = nullptr;
    QPushButton* m_btnProfileOff = nullptr;
    QPushButton* m_btnResetPrefs = nullptr;
    QPushButton* m_btnUpdate = nullptr;

    // Cleared when the window closes, since closing deletes it.
    static QPointer<winAbout> s_instance;
};
