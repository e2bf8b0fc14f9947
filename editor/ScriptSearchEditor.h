// The find window's search commands for an editor window: an editor window derives from this beside its
// IScriptEditor side, hands it its editor control once made, and supplies the colours and colour-all.
#pragma once

#include "IScriptSearchEditor.h"
#include "ScriptSearchEngine.h"

// The find window reaches the current editor window itself (the script manager knows only windows), so the
// search side is a base of the window rather than an object beside it. Before a control is set, nothing is
// found and nothing replaced.
class ScriptSearchEditor : public IScriptSearchEditor {
public:
    bool FindNext(const QString& text) override { return m_searchEngine.FindNext(text); }
    void Replace(const QString& text, const QString& replacement) override
    {
        m_searchEngine.Replace(text, replacement);
    }
    bool ReplaceAndFind(const QString& text, const QString& replacement) override
    {
        return m_searchEngine.ReplaceAndFind(text, replacement);
    }
    int64_t ReplaceAll(const QString& text, const QString& replacement) override
    {
        return m_searchEngine.ReplaceAll(text, replacement);
    }

    ScriptSearchEngine& searchEngine() { return m_searchEngine; }

protected:
    explicit ScriptSearchEditor(FormattedText* control = nullptr) : m_searchEngine(control) {}
    // The control the commands act on.
    void setSearchControl(FormattedText* control) { m_searchEngine = ScriptSearchEngine(control); }

private:
    ScriptSearchEngine m_searchEngine;
};
