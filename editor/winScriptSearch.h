// The program's one find window: finds, replaces and colours matches in the editor window activated last,
// whichever window opened it. Non-modal, 482 × 167, in find-only or find-and-replace mode.
#pragma once

#include "Color.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <vector>

class ColorButtonHB;
class IScriptSearchEditor;
class QLabel;
class QLineEdit;
class QPushButton;
class clsScriptManager;

class winScriptSearch : public QDialog {
    Q_OBJECT
public:
    // The one window, made hidden when there is none and `create` is set; closing it discards it.
    static winScriptSearch* Instance(bool create = true);

    explicit winScriptSearch(QWidget* parent = nullptr);
    ~winScriptSearch() override;

    // The source of the current editor; set before every opening.
    clsScriptManager* ScriptManager = nullptr;
    // The colours of the five colour buttons: the editor's default colour, then its markup colours.
    std::vector<Color> m_arcColor;

    // Shows or hides the replace controls and shows the window in front.
    virtual void Load(bool replaceMode);

    virtual void pbNext_Action();
    virtual void pbReplaceAll_Action();
    virtual void pbReplace_Action();
    virtual void pbReplaceAndFind_Action();
    // Colour button k (1 to 5) colours every match with colour k − 1.
    void cvColor_Action(int button);

    // Refreshes the buttons' enabling and colours from the current editor.
    virtual void Event_Activate();

    QLineEdit* efFind() const { return m_efFind; }
    QLineEdit* efReplaceWith() const { return m_efReplaceWith; }
    QLabel* stResult() const { return m_stResult; }
    QLabel* replaceLabel() const { return m_replaceLabel; }
    QPushButton* pbNext() const { return m_pbNext; }
    QPushButton* pbReplace() const { return m_pbReplace; }
    QPushButton* pbReplaceAndFind() const { return m_pbReplaceAndFind; }
    QPushButton* pbReplaceAll() const { return m_pbReplaceAll; }
    ColorButtonHB* cvColor(int button) const { return m_cvColor.at(size_t(button - 1)); }

protected:
    bool event(QEvent* e) override;

private:
    // The current editor of the script manager, when it is one that searches.
    IScriptSearchEditor* currentEditor() const;
    // The first steps of every push button: the editor, a cleared result and a search text; none when
    // the command stops there.
    IScriptSearchEditor* beginCommand(QString& text);
    QString searchText() const;
    void EnableControls(bool enabled);
    void HandleColor(size_t index);
    void NotFoundAlert();

    QLabel* m_searchLabel = nullptr;
    QLineEdit* m_efFind = nullptr;
    QLabel* m_replaceLabel = nullptr;
    QLineEdit* m_efReplaceWith = nullptr;
    QLabel* m_stResult = nullptr;
    std::array<ColorButtonHB*, 5> m_cvColor{};
    QPushButton* m_pbReplaceAll = nullptr;
    QPushButton* m_pbReplace = nullptr;
    QPushButton* m_pbReplaceAndFind = nullptr;
    QPushButton* m_pbNext = nullptr;
};
