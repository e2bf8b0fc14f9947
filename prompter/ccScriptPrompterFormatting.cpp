// Formatting the prompter's copy of a script: default style, sizes scaled from their unscaled value kept
// in each run's tag, prompter colours and spacing; and the prompter settings copied into the scroll model.
#include "ccScriptPrompter.h"

#include "FTTabStop.h"
#include "IPrompterTextControl.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTParagraph.h"
#include "FTStyleRun.h"
#include "Numeric.h"
#include "PrompterTextControl.h"
#include "RuntimeException.h"
#include "clsPrompterDoc.h"
#include "clsPrompterTimer.h"
#include "mPreferences.h"

#include <any>
#include <cmath>

namespace {

// The run's recorded unscaled size; an empty tag, or one that holds no number, reads as 0.
int64_t tagAsInteger(const std::any& tag)
{
    if (const auto* v = std::any_cast<int64_t>(&tag))
        return *v;
    if (const auto* v = std::any_cast<int>(&tag))
        return *v;
    if (const auto* v = std::any_cast<double>(&tag))
        return Numeric::truncToInt64(*v);
    return 0;
}

} // namespace

ccScriptPrompter::ccScriptPrompter(FTControl* textControl, bool miniPrompter)
    : bMiniPrompter(miniPrompter)
    , vuvPrompter(textControl)
{
    initLoading();
    // The pane answers its text control's document request and records the end position when it closes.
    if (auto* control = dynamic_cast<PrompterTextControl*>(textControl)) {
        control->onNewDocument = [this] { return vuvPrompter_NewDocument(); };
        control->onClose = [this] { vuvPrompter_Close(); };
        m_wiredControl = control;
    }
}

clsPrompterDoc& ccScriptPrompter::prompterDoc()
{
    FTControl& control = *requireObject(vuvPrompter, "prompter text control");
    return *requireObject(dynamic_cast<clsPrompterDoc*>(control.getDoc()), "prompter document");
}

std::shared_ptr<FTCharacterStyle> ccScriptPrompter::GetDefaultStyle()
{
    return defaultStyleIn(prompterDoc(), *requireObject(vuvPrompter, "prompter text control"), m_iDefaultStyleId);
}

std::shared_ptr<FTCharacterStyle> ccScriptPrompter::defaultStyleIn(clsPrompterDoc& doc, FTControl& control,
                                                                   int64_t& styleId)
{
    std::shared_ptr<FTCharacterStyle> style;
    if (styleId != 0)
        style = doc.getCharacterStyle(styleId);
    if (!style) {
        // First use, or the copy was replaced and no longer holds the style.
        style = std::make_shared<FTCharacterStyle>(&control, QString());
        doc.addCharacterStyle(style);
        styleId = style->getId();
    }
    style->setFontName(mPreferences::FontName());
    style->setFontSize(mPreferences::FontSize());
    style->setBold(mPreferences::Bold());
    style->setItalic(mPreferences::Italic());
    style->setStrikeThrough(mPreferences::Strikethrough());
    style->setUnderline(mPreferences::Underline());
    return style;
}

void ccScriptPrompter::FormatScriptForPrompting()
{
    FormatPass pass{prompterDoc(), *requireObject(vuvPrompter, "prompter text control"), m_iDefaultStyleId,
                    dLastLineSpace, PromptTextColor};
    formatForPrompting(pass);
    textControl().setDefaultTabStop(pass.defaultTabStop);
}

void ccScriptPrompter::formatForPrompting(FormatPass& pass)
{
    const double spacing = mPreferences::LineSpacing();
    const std::shared_ptr<FTCharacterStyle> defaultStyle = defaultStyleIn(pass.doc, pass.control, pass.defaultStyleId);
    const int64_t defaultStyleId = pass.defaultStyleId;
    const Color textColor = pass.textColor;
    // Default-size text ends at PrompterFontSize ÷ display scale points; other sizes keep their proportion.
    const double factor = double(mPreferences::PrompterFontSize()) / double(defaultStyle->getFontSize())
                        / pass.control.getDisplayScale();
    clsPrompterDoc& doc = pass.doc;
    const int64_t paragraphCount = doc.getParagraphCount();
    doc.setDefaultTextColor(textColor);

    // The pass needs no yielding: it runs on the loading thread over a copy only that thread touches, or on
    // the main thread between two ticks while the animation is stopped.
    for (int64_t i = 0; i < paragraphCount; ++i) {
        const std::shared_ptr<FTParagraph> paragraph = doc.getParagraph(i);
        if (!paragraph)
            continue;
        paragraph->setAfterSpace(10.0 / 72.0);
        paragraph->setBeforeSpace(0);
        if (spacing != pass.lastLineSpace)
            paragraph->setLineSpacing(spacing);
        // Tab stops grow with the text, or tab-separated columns collapse onto each other; the tag keeps a
        // stop's editing position as it keeps a run's size. Default stops are merged in again from the
        // document, which the control gives the scaled interval. The list is read as it stands (the own stops,
        // and the defaults when they were merged in): merging here would give every paragraph a list.
        bool stopsChanged = false;
        bool defaultsIn = false;
        for (const std::shared_ptr<FTTabStop>& stop : paragraph->tabStops.list()) {
            if (!stop || stop->isDefault) {
                defaultsIn = true;
                continue;
            }
            const double* unscaled = std::any_cast<double>(&stop->tag());
            if (!unscaled) {
                stop->setTag(stop->tabStop);
                unscaled = std::any_cast<double>(&stop->tag());
            }
            stop->tabStop = *unscaled * factor;
            stopsChanged = true;
        }
        if (defaultsIn) {
            std::vector<std::shared_ptr<FTTabStop>> own = paragraph->tabStops.list();
            std::erase_if(own, [](const auto& stop) { return !stop || stop->isDefault; });
            paragraph->tabStops = std::move(own); // none left: no list
        }
        paragraph->addDefaultTabStops = true;
        if (stopsChanged)
            paragraph->makeDirty();
        const int64_t itemCount = paragraph->getItemCount();
        for (int64_t k = 0; k < itemCount; ++k) {
            const auto run = std::dynamic_pointer_cast<FTStyleRun>(paragraph->getItem(k));
            if (!run)
                continue;
            // The tag keeps the unscaled size, so every pass scales from the writer's size.
            const int64_t unscaled = tagAsInteger(run->tag());
            if (unscaled == 0)
                run->setTag(run->fontSize());
            else
                run->setFontSize(unscaled);

            const Color colour = run->textColor();
            const bool defaultColoured = run->UseDefaultTextColor();
            if (run->getCharacterStyle() == 0 && run->bold() == defaultStyle->getBold()
                && run->italic() == defaultStyle->getItalic() && run->strikeThrough() == defaultStyle->getStrikeThrough()
                && run->underline() == defaultStyle->getUnderline() && run->fontSize() == defaultStyle->getFontSize()
                && run->font() == defaultStyle->getFontName()) {
                run->changeCharacterStyle(defaultStyleId);
            } else if (run->getCharacterStyle() == defaultStyleId) {
                // A changed default font or flag reaches the runs that follow the default style.
                run->updateWithStyle(defaultStyle.get());
            }
            run->setTextColor(colour); // applying a style never changes a run's colour here

            run->setFontSize(Numeric::truncToInt64(std::round(double(run->fontSize()) * factor)));

            // Black text, and text an earlier pass already gave the default colour, follows the prompter
            // text colour; any other colour is the writer's and stays.
            if (colour == Color::black() || defaultColoured) {
                run->setTextColor(textColor);
                run->setUseDefaultTextColor(true);
            } else {
                run->setUseDefaultTextColor(false);
            }
        }
    }
    pass.lastLineSpace = spacing;
    pass.defaultTabStop = kDefaultTabStop * factor;
}

void ccScriptPrompter::SetPrompterPreferences(clsPrompter& p)
{
    if (mPreferences::ShowTimer()) {
        p.ShowTimeElapsed = mPreferences::ShowTimeElapsed();
        p.ShowTimeRemaining = mPreferences::ShowTimeRemaining();
    } else {
        p.ShowTimeElapsed = false;
        p.ShowTimeRemaining = false;
    }
    p.ShowProgress = mPreferences::ShowProgress();
    p.ContinuousLoop = mPreferences::ContinuousLoop();
    p.MirrorHorizontal = mPreferences::HorizontalMirror();
    p.MirrorVertical = mPreferences::VerticalMirror();
    p.OverallSpeed = mPreferences::OverallSpeed();
    p.Acceleration = mPreferences::Acceleration();
    p.Speed = mPreferences::LastSpeed();
    p.InitSpeedSlider();
    p.CueColor = mPreferences::CueColor();
    p.BackgroundColor = mPreferences::PrompterBackgroundColor();
    p.PointerType = mPreferences::PrompterCue();
    p.Margin = mPreferences::PrompterMargin();
    // Taken directly: the next formatting pass applies it.
    PromptTextColor = mPreferences::PrompterTextColor();
    prompterDoc().TextStartOffset = p.CuePosition();
}

void ccScriptPrompter::UpdatePrompterTextColor(const Color& c)
{
    if (c == PromptTextColor)
        return;
    PromptTextColor = c;
    prompterDoc().setDefaultTextColor(c);
}
