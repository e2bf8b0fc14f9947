// The document's selection style queries: which attribute the selected content has, or, with nothing selected,
// which one text typed at the caret will get.
#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FTSegment.h"
#include "FTStyleRun.h"
#include "RuntimeException.h"

#include <cmath>
#include <functional>
#include <optional>

// With a selection every query walks a fresh copy of the selected content (getSegment). A character query
// counts an item when it has a length and, for the run queries, when it is a text run: markers and empty
// runs never count; tabs and pictures count for strike-through, underline, mark and shadow only.

namespace {

// Which items a walk counts: Runs takes only FTStyleRun items, AllItems takes any item; both skip
// items of zero length.
enum class Counted { Runs, AllItems };

// The segment of the selection; none when nothing is selected.
std::shared_ptr<FTSegment> selectedSegment(FTDocument& doc)
{
    // isSelected is also true in resize mode, where getSelectionRange gives the picture's one
    // character, so a picture being resized is queried like a selection. A null segment raises
    // instead of reading as no selection.
    if (!doc.isSelected())
        return nullptr;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc.getSelectionRange(start, end);
    return requireObject(doc.getSegment(start, end), "segment");
}

// Calls `visit` on every counted item of the segment, in order, until it answers false.
void walkItems(FTSegment& segment, Counted counted, const std::function<bool(FTObject&)>& visit)
{
    // The paragraph and item counts are read again on each pass; returning from inside the inner
    // loop ends both loops at once when visit answers false.
    for (int64_t i = 0; i < segment.getNumberOfParagraphs(); ++i) {
        FTParagraph& paragraph = *requireObject(segment.getParagraph(i), "paragraph");
        for (int64_t k = 0; k < paragraph.getItemCount(); ++k) {
            FTObject& item = *requireObject(paragraph.getItem(k), "item");
            if (item.getLength() == 0)
                continue;
            // The length test runs first, so an empty run is skipped in both modes; in Runs mode
            // this dynamic_cast is what makes the later asRun casts valid.
            if (counted == Counted::Runs && dynamic_cast<FTStyleRun*>(&item) == nullptr)
                continue;
            if (!visit(item))
                return;
        }
    }
}

// Unchecked cast: only for items that walkItems passed under Counted::Runs, or for an object
// already held as an FTStyleRun.
FTStyleRun& asRun(FTObject& item)
{
    return static_cast<FTStyleRun&>(item);
}

// All-mode: false at the first counted item failing the test, true when none fails (also when none counts).
// Any-mode: true at the first counted item passing it, false when none passes.
bool anyOrAll(FTSegment& segment, Counted counted, bool anyMode, const std::function<bool(FTObject&)>& test)
{
    bool answer = !anyMode;
    walkItems(segment, counted, [&](FTObject& item) {
        // An item decides when its test result equals the mode: a false result in all-mode, a true
        // one in any-mode. Example: all-mode over results true, false, true stops at the second
        // item and answers false.
        if (test(item) == anyMode) {
            answer = anyMode;
            return false;
        }
        return true;
    });
    return answer;
}

// The first counted run's value, with `uniform` false when a later run differs from it; zero and uniform
// when no run counts.
template <typename T>
T uniformValue(FTSegment& segment, bool& uniform, const T& zero, const std::function<T(FTStyleRun&)>& value)
{
    bool first = true;
    T reference = zero;
    uniform = true;
    // Example: runs red, red, blue give red with uniform false, and the walk stops at blue; T
    // needs only ==.
    walkItems(segment, Counted::Runs, [&](FTObject& item) {
        const T v = value(asRun(item));
        if (first) {
            reference = v;
            first = false;
        } else if (!(v == reference)) {
            uniform = false;
            return false;
        }
        return true;
    });
    return reference;
}

// One step of the preferred-value rule over values in order; zero stands for "no value yet".
template <typename T>
class PreferredValue {
public:
    // m_common starts as zero, so the first non-zero value becomes the common one. Example with
    // preferred 12: sizes 10, 12 answer 12 because 12 decides before any mismatch; sizes 10, 14,
    // 12 answer mixed at 14 and never reach 12; sizes 10, 10 answer 10.
    PreferredValue(T preferred, T zero, T mixed, std::function<bool(const T&, const T&)> same)
        : m_preferred(std::move(preferred)), m_zero(std::move(zero)), m_mixed(std::move(mixed)),
          m_same(std::move(same)), m_common(m_zero)
    {
    }
    // False once the answer is decided.
    bool take(const T& v)
    {
        // The preferred value wins outright, even after other values, as long as no mismatch has
        // decided first.
        if (m_same(v, m_preferred)) {
            m_answer = m_preferred;
            return false;
        }
        // A zero value that arrives while nothing is common leaves the state at no value yet; one
        // that arrives after a common value counts as a mismatch.
        if (m_same(m_common, m_zero)) {
            m_common = v;
        } else if (!m_same(v, m_common)) {
            m_answer = m_mixed;
            return false;
        }
        return true;
    }
    // Undecided: the common value, or zero when nothing was taken.
    T answer() const { return m_answer ? *m_answer : m_common; }

private:
    T m_preferred;
    T m_zero;
    T m_mixed;
    std::function<bool(const T&, const T&)> m_same;
    T m_common;
    // Empty until take decides; answer() then returns it instead of m_common.
    std::optional<T> m_answer;
};

template <typename T>
T preferredOverRuns(FTSegment& segment, PreferredValue<T> rule, const std::function<T(FTStyleRun&)>& value)
{
    // The rule arrives by value, so each query starts from a fresh state.
    walkItems(segment, Counted::Runs, [&](FTObject& item) { return rule.take(value(asRun(item))); });
    return rule.answer();
}

template <typename T>
T preferredOverParagraphs(FTSegment& segment, PreferredValue<T> rule, const std::function<T(FTParagraph&)>& value)
{
    // Every paragraph of the segment is taken, empty ones too, unlike the item walks that skip
    // items of zero length.
    for (int64_t i = 0; i < segment.getNumberOfParagraphs(); ++i) {
        if (!rule.take(value(*requireObject(segment.getParagraph(i), "paragraph"))))
            break;
    }
    return rule.answer();
}

template <typename T>
bool same(const T& a, const T& b)
{
    // Exact ==, so line spacing and opacity, held as doubles, compare without tolerance.
    return a == b;
}

// The six members that, with nothing selected, read the pending typing style before the run at the caret.
bool typingStyleMember(FTDocument& doc, bool anyMode, Counted counted, const std::function<bool(FTObject&)>& test,
                       const std::function<bool(FTCharacterStyle&)>& styleAnswer)
{
    // A selection is answered with anyMode; without one anyMode plays no part, since the style and
    // the caret's run each give a single answer.
    if (const std::shared_ptr<FTSegment> segment = selectedSegment(doc))
        return anyOrAll(*segment, counted, anyMode, test);
    // A pending style decides alone, even when it leaves this member undefined: the answer is then
    // false and the run at the caret is not read. A null parentControl raises here.
    if (const std::shared_ptr<FTCharacterStyle> typing =
            requireObject(doc.parentControl, "control")->getCurrentStyleBinding())
        return styleAnswer(*typing);
    const std::shared_ptr<FTStyleRun> run = doc.getCurrentStyleRun();
    return run && test(*run);
}

} // namespace

FTParagraph::Alignment_Type FTDocument::selectionAlignment(FTParagraph::Alignment_Type preferred)
{
    using A = FTParagraph::Alignment_Type;
    // No-value and mixed are both A::None here, so None answers an empty selection and mixed
    // alignments alike.
    if (const std::shared_ptr<FTSegment> segment = selectedSegment(*this))
        return preferredOverParagraphs<A>(*segment, PreferredValue<A>(preferred, A::None, A::None, same<A>),
                                          [](FTParagraph& p) { return p.getAlignment(); });
    // Without a selection the caret's paragraph answers; a null insertionPoint raises, and a caret
    // with no paragraph gives None.
    const std::shared_ptr<FTParagraph> paragraph = requireObject(insertionPoint, "caret")->getCurrentParagraph();
    return paragraph ? paragraph->getAlignment() : A::None;
}

Color FTDocument::selectionBackgroundColor(bool& uniform)
{
    if (const std::shared_ptr<FTSegment> segment = selectedSegment(*this))
        return uniformValue<Color>(*segment, uniform, Color::black(),
                                   [](FTStyleRun& r) { return r.getBackgroundColor(); });
    // Without a selection the fallback differs: white with uniform false when the caret has no
    // run.
    const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
    uniform = run != nullptr;
    return run ? run->getBackgroundColor() : Color::white();
}

bool FTDocument::selectionBold(bool anyMode)
{
    return typingStyleMember(
        *this, anyMode, Counted::Runs, [](FTObject& item) { return asRun(item).bold(); },
        [](FTCharacterStyle& s) { return s.isBoldDefined() && s.getBold(); });
}

Color FTDocument::selectionFontColor(bool& uniform)
{
    // Both fallbacks here give black: no counted run gives uniform true, no run at the caret gives
    // uniform false.
    if (const std::shared_ptr<FTSegment> segment = selectedSegment(*this))
        return uniformValue<Color>(*segment, uniform, Color::black(), [](FTStyleRun& r) { return r.textColor(); });
    const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
    uniform = run != nullptr;
    return run ? run->textColor() : Color::black();
}

QString FTDocument::selectionFontName(const QString& preferred)
{
    if (const std::shared_ptr<FTSegment> segment = selectedSegment(*this)) {
        // Font names compare ignoring letter case.
        auto sameName = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
        // The default QString stands for both no value and mixed names, so the two read alike. A
        // run matching preferred case-insensitively returns preferred's own spelling: preferred
        // "Arial" against a run named "arial" gives "Arial".
        return preferredOverRuns<QString>(*segment, PreferredValue<QString>(preferred, QString(), QString(), sameName),
                                          [](FTStyleRun& r) { return r.font(); });
    }
    const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
    return run ? run->font() : QString();
}

int64_t FTDocument::selectionFontSize(int64_t preferred)
{
    if (const std::shared_ptr<FTSegment> segment = selectedSegment(*this))
        return preferredOverRuns<int64_t>(*segment, PreferredValue<int64_t>(preferred, 0, 0, same<int64_t>),
                                          [](FTStyleRun& r) { return r.getFontSize(); });
    const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
    return run ? run->getFontSize() : 0;
}

QString FTDocument::selectionHyperLink(bool& inNewWindow)
{
    if (const std::shared_ptr<FTSegment> segment = selectedSegment(*this)) {
        QString link;
        // Only the first counted run is read, whether or not it has a link; with no counted run
        // the link comes back as a default QString and inNewWindow keeps the caller's value.
        walkItems(*segment, Counted::Runs, [&](FTObject& item) {
            inNewWindow = item.inNewWindow();
            link = item.HyperLink();
            return false;
        });
        return link;
    }
    const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
    if (!run)
        return QString();
    inNewWindow = run->inNewWindow();
    return run->HyperLink();
}

bool FTDocument::selectionHyperLinkColor(Color& normal, Color& rollover, Color& visited, Color& disabled,
                                         bool& underlineNormal, bool& underlineRollover, bool& underlineVisited,
                                         bool& underlineDisabled)
{
    auto fill = [&](FTObject& item) {
        item.getHyperLinkColorAndUnderline(normal, rollover, visited, disabled, underlineNormal, underlineRollover,
                                           underlineVisited, underlineDisabled);
    };
    if (const std::shared_ptr<FTSegment> segment = selectedSegment(*this)) {
        bool found = false;
        // Runs without a link are passed over; the first linked run fills every output, and when
        // none is found the outputs keep the caller's values.
        walkItems(*segment, Counted::Runs, [&](FTObject& item) {
            if (item.HyperLink().isEmpty())
                return true;
            fill(item);
            found = true;
            return false;
        });
        return found;
    }
    const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
    if (!run || run->HyperLink().isEmpty())
        return false;
    fill(*run);
    return true;
}

bool FTDocument::selectionIsBackgroundColorDefined(bool& uniform)
{
    if (const std::shared_ptr<FTSegment> segment = selectedSegment(*this))
        return uniformValue<bool>(*segment, uniform, false, [](FTStyleRun& r) { return r.useBackgroundColor(); });
    const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
    uniform = run != nullptr;
    return run ? run->useBackgroundColor() : false;
}

bool FTDocument::selectionItalic(bool anyMode)
{
    return typingStyleMember(
        *this, anyMode, Counted::Runs, [](FTObject& item) { return asRun(item).italic(); },
        [](FTCharacterStyle& s) { return s.isItalicDefined() && s.getItalic(); });
}

double FTDocument::selectionLineSpacing(double preferred)
{
    if (const std::shared_ptr<FTSegment> segment = selectedSegment(*this))
        return preferredOverParagraphs<double>(*segment, PreferredValue<double>(preferred, 0.0, 0.0, same<double>),
                                               [](FTParagraph& p) { return p.getLineSpacing(); });
    const std::shared_ptr<FTParagraph> paragraph = requireObject(insertionPoint, "caret")->getCurrentParagraph();
    return paragraph ? paragraph->getLineSpacing() : 1.0;
}

bool FTDocument::selectionMarked(bool anyMode)
{
    if (const std::shared_ptr<FTSegment> segment = selectedSegment(*this))
        return anyOrAll(*segment, Counted::AllItems, anyMode, [](FTObject& item) { return item.marked(); });
    const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
    return run && run->marked();
}

int64_t FTDocument::selectionOpacity(int64_t preferred)
{
    if (const std::shared_ptr<FTSegment> segment = selectedSegment(*this)) {
        // Values compare as doubles, exactly, and only the answer is truncated toward zero: 99.7
        // gives 99, while runs of 99.7 and 99.2 count as mixed and give 0.
        const double answer = preferredOverRuns<double>(
            *segment, PreferredValue<double>(double(preferred), 0.0, 0.0, same<double>),
            [](FTStyleRun& r) { return r.colorOpacity(); });
        return int64_t(std::trunc(answer));
    }
    const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
    return run ? int64_t(std::trunc(run->colorOpacity())) : 0;
}

bool FTDocument::selectionShadow(Color& shadowColor, double& blur, double& offset, double& angle, double& opacity,
                                 bool anyMode)
{
    // Every visited item leaves its values, so they are those of the item that decided or of the last one.
    auto take = [&](FTObject& item) {
        shadowColor = item.shadowColor();
        blur = item.shadowBlur();
        offset = item.shadowOffset();
        angle = item.shadowAngle();
        opacity = item.shadowOpacity();
        return item.hasShadow();
    };
    if (const std::shared_ptr<FTSegment> segment = selectedSegment(*this))
        return anyOrAll(*segment, Counted::AllItems, anyMode, take);
    const std::shared_ptr<FTStyleRun> run = getCurrentStyleRun();
    return run && take(*run);
}

bool FTDocument::selectionStrikethrough(bool anyMode)
{
    // Strike-through and underline use AllItems, so tabs and pictures count; bold, italic and the
    // script levels count text runs only.
    return typingStyleMember(
        *this, anyMode, Counted::AllItems, [](FTObject& item) { return item.strikeThrough(); },
        [](FTCharacterStyle& s) { return s.isStrikeThroughDefined() && s.getStrikeThrough(); });
}

bool FTDocument::selectionSubscript(bool anyMode)
{
    // Any level below zero counts as subscript here, and any level above zero as superscript in
    // the next member.
    return typingStyleMember(
        *this, anyMode, Counted::Runs, [](FTObject& item) { return asRun(item).scriptLevel() < 0; },
        [](FTCharacterStyle& s) { return s.isScriptLevelDefined() && s.getScriptLevel() < 0; });
}

bool FTDocument::selectionSuperscript(bool anyMode)
{
    return typingStyleMember(
        *this, anyMode, Counted::Runs, [](FTObject& item) { return asRun(item).scriptLevel() > 0; },
        [](FTCharacterStyle& s) { return s.isScriptLevelDefined() && s.getScriptLevel() > 0; });
}

bool FTDocument::selectionUnderline(bool anyMode)
{
    return typingStyleMember(
        *this, anyMode, Counted::AllItems, [](FTObject& item) { return item.underline(); },
        [](FTCharacterStyle& s) { return s.isUnderlineDefined() && s.getUnderline(); });
}
