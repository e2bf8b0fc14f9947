// Word completion: the stored options and their search, the prefix before the caret, the Tab key and the
// pop-up list's showing, placing and hiding.
#include "FormattedText.h"

#include "FTAutoCompleteWindow.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "RuntimeException.h"
#include "Text.h"
#include "VUVUndoManager.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Every comparison of options and prefixes ignores letter case, one code point at a time.
int compareIgnoreCase(const std::u32string& a, const std::u32string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char32_t x = Text::toLower(a[i]);
        const char32_t y = Text::toLower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// The option's first as many code points as the prefix has, compared with the prefix.
int compareHead(const QString& option, const std::u32string& prefix)
{
    return compareIgnoreCase(Text::mid(Text::toU32(option), 0, int64_t(prefix.size())), prefix);
}

} // namespace

void FormattedText::setAutoCompleteOptions(std::vector<QString>& options)
{
    m_arsAutoCompleteOption.clear();
    std::stable_sort(options.begin(), options.end(), [](const QString& a, const QString& b) {
        return compareIgnoreCase(Text::toU32(a), Text::toU32(b)) < 0;
    });
    m_arsAutoCompleteOption.insert(m_arsAutoCompleteOption.end(), options.begin(), options.end());
}

int64_t FormattedText::PrefixBinarySearch(const std::vector<QString>& options, const QString& prefix)
{
    if (options.empty())
        return -1;
    const std::u32string key = Text::toU32(prefix);
    size_t lo = 0;
    size_t hi = options.size() - 1;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (compareHead(options[mid], key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return compareHead(options[lo], key) == 0 ? int64_t(lo) : -1;
}

QString FormattedText::getAutoCompletePrefix(FTInsertionPoint* point, const QString& wordPattern,
                                             const QString& wordCharacters)
{
    requireObject(point, "insertion point");
    const std::shared_ptr<FTParagraph> paragraph = point->getCurrentParagraph();
    if (paragraph == nullptr)
        return {};
    const std::u32string text = paragraph->getText(true);
    if (text.empty())
        return {};
    const int64_t end = std::clamp<int64_t>(point->getOffset().offset, 0, int64_t(text.size()));
    const std::u32string extra = Text::toU32(wordCharacters);
    const QRegularExpression pattern(wordPattern, QRegularExpression::UseUnicodePropertiesOption);
    const auto isWordCharacter = [&](char32_t c) {
        if (!extra.empty() && c == extra.front())
            return true;
        return pattern.match(Text::fromU32(std::u32string(1, c))).hasMatch();
    };
    int64_t start = end;
    while (start >= 1 && isWordCharacter(text[size_t(start - 1)]))
        --start;
    return Text::fromU32(text.substr(size_t(start), size_t(end - start)));
}

void FormattedText::getAutoCompleteOptions(QString& prefix, std::vector<QString>& options)
{
    if (doc == nullptr)
        return;
    const std::shared_ptr<FTInsertionPoint> caret = doc->getInsertionPoint();
    if (AutoCompleteOptions(caret.get(), prefix, options))
        return;
    options.clear();
    prefix = getAutoCompletePrefix(caret.get(), QStringLiteral("\\w"), QStringLiteral("."));
    if (prefix.isEmpty())
        return;
    const int64_t first = PrefixBinarySearch(m_arsAutoCompleteOption, prefix);
    if (first < 0)
        return;
    const std::u32string key = Text::toU32(prefix);
    const bool upper = key.back() >= U'A' && key.back() <= U'Z';
    for (size_t i = size_t(first); i < m_arsAutoCompleteOption.size(); ++i) {
        const std::u32string option = Text::toU32(m_arsAutoCompleteOption[i]);
        if (compareIgnoreCase(Text::mid(option, 0, int64_t(key.size())), key) != 0)
            break;
        if (compareIgnoreCase(option, key) == 0)
            continue;
        options.push_back(Text::fromU32(upper ? Text::toUpper(option) : Text::toLower(option)));
    }
}

void FormattedText::handleAutoCompleteKey()
{
    // The key handling hands Tab over before it looks at ReadOnly; a read-only control still takes nothing.
    if (ReadOnly())
        return;
    QString prefix;
    std::vector<QString> options;
    getAutoCompleteOptions(prefix, options);
    if (options.empty()) {
        insertAutoCompletion(QStringLiteral("\t"));
    } else if (options.size() == 1) {
        // The prefix stays as typed; only the rest comes from the option, in the option's letter case.
        const std::u32string option = Text::toU32(options.front());
        const size_t typed = size_t(Text::length(prefix));
        if (option.size() > typed)
            insertAutoCompletion(Text::fromU32(option.substr(typed)));
    } else {
        showAutoComplete(prefix, options);
    }
}

void FormattedText::showAutoComplete(const QString& prefix, const std::vector<QString>& options)
{
    m_bAutoCompleteVisible = true;
    if (m_wAutoComplete == nullptr) {
        m_wAutoComplete = new FTAutoCompleteWindow(this);
        m_wAutoComplete->hide();
    }
    m_wAutoComplete->Display(prefix, options);
}

void FormattedText::hideAutoComplete()
{
    if (!m_bAutoCompleteVisible || m_wAutoComplete == nullptr)
        return;
    m_wAutoComplete->hide();
    m_bAutoCompleteVisible = false;
}

void FormattedText::PositionAutoCompleteWindow(int64_t x, int64_t y)
{
    if (!AutoComplete() || !m_bAutoCompleteVisible || m_wAutoComplete == nullptr)
        return;
    // The pop-up is a window of its own, so the caret's control point becomes a screen point.
    const QPoint screen = mapToGlobal(QPoint(int(x), int(y)));
    const QPoint wanted(screen.x() + 10, screen.y());
    if (m_wAutoComplete->pos() != wanted)
        m_wAutoComplete->move(wanted);
    if (!m_wAutoComplete->isVisible())
        m_wAutoComplete->show();
}

FTAutoCompleteWindow* FormattedText::getAutoCompleteWindow()
{
    return m_wAutoComplete;
}

void FormattedText::insertAutoCompletion(const QString& text)
{
    if (doc == nullptr || text.isEmpty())
        return;
    // Recorded key by key as typing, as if the user had typed the rest of the word (or the tab): an
    // insertion that left no undo record would shift the text under every later undo item.
    VUVUndoManager& manager = *requireObject(undo, "undo manager");
    if (doc->isSelected()) {
        // As a typed key does, the selection goes first as a step of its own.
        saveUndoDelete(QStringLiteral("Delete"));
        doc->deleteSelected();
    }
    const TypingEdit typing(*this);
    const std::u32string characters = Text::toU32(text);
    FTInsertionOffset at = doc->getInsertionOffset();
    for (char32_t c : characters) {
        manager.saveTyping(Text::fromU32(std::u32string(1, c)), at);
        ++at.offset;
    }
    if (text == QLatin1String("\t"))
        insertTab(1);
    else
        insertText(text);
}
