// The editor's Home page: new, save, save as and open buttons, the RECENT, PREFERENCES and HELP links,
// help and about buttons, and the list of recent files shown by RECENT.
#pragma once

#include <QWidget>

class ImageButtonHB;
class QLabel;
class QTreeWidget;

// The file commands are the host's: the panel raises NewScript, OpenFile, Save and SaveAs. Help, about,
// preferences and a recent file go straight to the application (EditorHooks).
class ccScriptFileMenu : public QWidget {
    Q_OBJECT
public:
    explicit ccScriptFileMenu(QWidget* parent = nullptr);

    // Rebuilds the recent rows, newest first, each the file's name without extension; the list keeps
    // its visibility.
    virtual void LoadRecents();
    virtual void SaveEnabled(bool value);
    virtual void SaveAsEnabled(bool value);

    ImageButtonHB* btnNewScript = nullptr;
    ImageButtonHB* btnSave = nullptr;
    ImageButtonHB* btnSaveAs = nullptr;
    ImageButtonHB* btnOpen = nullptr;
    ImageButtonHB* btnHelp = nullptr;
    ImageButtonHB* btnAbout = nullptr;
    QLabel* lblRecent = nullptr;
    QLabel* lblPreferences = nullptr;
    QLabel* lblHelp = nullptr;
    QTreeWidget* lstRecents = nullptr;

signals:
    void NewScript();
    void Open();
    void OpenFile();
    void Save();
    void SaveAs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void HideRecents();
    void lstRecents_DoubleClick();
    bool m_opened = false;
};
