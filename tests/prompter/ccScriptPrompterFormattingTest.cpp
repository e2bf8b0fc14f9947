// Tests of formatting the prompter's copy for prompting (sizes, spacing, colours, default style) and of
// copying the prompter settings into the scroll model.
#include "ccScriptPrompter.h"

#include "FTCharacterStyle.h"
#include "FakePrompterHosts.h"
#include "PrompterFixture.h"
#include "QRT_Preferences.h"

#include <gtest/gtest.h>

namespace {

const Color red = Color::fromRGB(0xFF0000);

// A pane over a prompter document, on an empty settings store (every setting at its default) that the
// test fills; the store is emptied again afterwards.
struct FormatFixture : PrompterFixture {
    FormatFixture()
    {
        QRT_Preferences::setMyDict(nullptr);
        QRT_Preferences::setIntegerValue(QStringLiteral("PrompterFontSize"), 72);
    }
    ~FormatFixture() { QRT_Preferences::setMyDict(nullptr); }

    // A paragraph of one run in that face, size and colour.
    std::shared_ptr<FTStyleRun> runIn(const QString& face, int64_t size, Color colour = Color::black())
    {
        auto p = add(U"text", size);
        auto run = std::dynamic_pointer_cast<FTStyleRun>(p->getItem(0));
        run->setFont(face);
        run->setTextColor(colour);
        return run;
    }

    ccScriptPrompter pane{&control};
};

const QString times = QStringLiteral("Times New Roman");

} // namespace

TEST(ccScriptPrompterFormatting, SizesScaleToThePrompterSizeAndNeverCompound)
{
    struct Case {
        double displayScale;
        int64_t from, to;
    };
    // PrompterFontSize 72 over the default size 12: factor 6, divided by the display scale.
    const Case cases[] = {{1, 12, 72}, {1, 24, 144}, {1, 9, 54}, {2, 12, 36}, {2, 9, 27}, {1.5, 7, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.displayScale << " size " << c.from);
        FormatFixture f;
        f.control.displayScale = c.displayScale;
        auto run = f.runIn(QStringLiteral("Courier"), c.from);
        f.pane.FormatScriptForPrompting();
        EXPECT_EQ(run->fontSize(), c.to);
        // A second pass scales from the unscaled size kept in the tag.
        f.pane.FormatScriptForPrompting();
        EXPECT_EQ(run->fontSize(), c.to);
    }
}

TEST(ccScriptPrompterFormatting, EveryParagraphGetsPromptingSpacing)
{
    FormatFixture f;
    QRT_Preferences::setDoubleValue(QStringLiteral("LineSpacing"), 1.5);
    auto first = f.runIn(times, 12)->getParagraph();
    auto second = f.runIn(times, 12)->getParagraph();
    ASSERT_NE(first, nullptr);
    first->setBeforeSpace(0.5);
    first->setAfterSpace(0.3);
    second->setLineSpacing(2);

    f.pane.FormatScriptForPrompting();
    for (FTParagraph* p : {first, second}) {
        EXPECT_DOUBLE_EQ(p->getAfterParagraphSpace(), 10.0 / 72);
        EXPECT_EQ(p->getBeforeParagraphSpace(), 0);
        EXPECT_EQ(p->getLineSpacing(), 1.5);
    }

    // The line spacing is applied again only when the setting changed since the pane's last pass.
    second->setLineSpacing(2);
    f.pane.FormatScriptForPrompting();
    EXPECT_EQ(second->getLineSpacing(), 2);
    QRT_Preferences::setDoubleValue(QStringLiteral("LineSpacing"), 1.25);
    f.pane.FormatScriptForPrompting();
    EXPECT_EQ(second->getLineSpacing(), 1.25);
}

TEST(ccScriptPrompterFormatting, BlackTextFollowsThePrompterColourAcrossReloads)
{
    FormatFixture f;
    auto black = f.runIn(times, 12);
    auto redRun = f.runIn(times, 12, red);
    f.pane.SetPrompterPreferences(f.pane.oPrompter); // prompter text colour C0C0C0 by default
    f.pane.FormatScriptForPrompting();

    EXPECT_EQ(black->textColor(), Color::fromRGB(0xC0C0C0));
    EXPECT_TRUE(black->UseDefaultTextColor());
    EXPECT_EQ(redRun->textColor(), red);
    EXPECT_FALSE(redRun->UseDefaultTextColor());
    EXPECT_EQ(f.doc->DefaultTextColor(), Color::fromRGB(0xC0C0C0));

    // A colour change reaches default-coloured text through the document alone.
    f.pane.UpdatePrompterTextColor(Color::fromRGB(0x00FF00));
    EXPECT_EQ(f.doc->DefaultTextColor(), Color::fromRGB(0x00FF00));

    // After a settings change and reload the text stays default-coloured and takes the new colour. (It
    // used to keep the first pass's colour and lose the default flag, as that colour is not black.)
    QRT_Preferences::setColorValue(QStringLiteral("StyleColor"), Color::fromRGB(0xFFFF00));
    f.pane.SetPrompterPreferences(f.pane.oPrompter);
    f.pane.FormatScriptForPrompting();
    EXPECT_TRUE(black->UseDefaultTextColor());
    EXPECT_EQ(black->textColor(), Color::fromRGB(0xFFFF00));
    EXPECT_EQ(f.doc->DefaultTextColor(), Color::fromRGB(0xFFFF00));
    EXPECT_EQ(redRun->textColor(), red);
    EXPECT_FALSE(redRun->UseDefaultTextColor());
}

TEST(ccScriptPrompterFormatting, PlainDefaultTextFollowsTheDefaultStyle)
{
    FormatFixture f;
    auto plain = f.runIn(times, 12);
    auto otherFace = f.runIn(QStringLiteral("Courier"), 12);
    auto bold = f.runIn(times, 12);
    bold->setBold(true);

    f.pane.FormatScriptForPrompting();
    const int64_t id = f.pane.m_iDefaultStyleId;
    ASSERT_NE(id, 0);
    EXPECT_EQ(plain->getCharacterStyle(), id);
    EXPECT_EQ(otherFace->getCharacterStyle(), 0);
    EXPECT_EQ(bold->getCharacterStyle(), 0);
    EXPECT_EQ(plain->fontSize(), 72);

    // A new default face reaches the linked run on the next pass; the others keep their own.
    QRT_Preferences::setStringValue(QStringLiteral("StyleFont"), QStringLiteral("Arial"));
    f.pane.FormatScriptForPrompting();
    EXPECT_EQ(plain->font(), "Arial");
    EXPECT_EQ(plain->fontSize(), 72);
    EXPECT_EQ(otherFace->font(), "Courier");
    EXPECT_EQ(bold->font(), times);
    EXPECT_EQ(f.pane.m_iDefaultStyleId, id) << "the style is kept while the document holds it";

    // A replaced copy no longer holds the style: a new one is made.
    f.doc->clearCharacterStyles();
    const auto style = f.pane.GetDefaultStyle();
    EXPECT_NE(f.pane.m_iDefaultStyleId, id);
    EXPECT_EQ(f.doc->getCharacterStyle(f.pane.m_iDefaultStyleId), style);
    EXPECT_EQ(style->getFontName(), "Arial");
    EXPECT_EQ(style->getFontSize(), 12);
}

TEST(ccScriptPrompterFormatting, SettingsReachTheScrollModel)
{
    struct Case {
        bool showTimer, elapsed, remaining;
        bool expectElapsed, expectRemaining;
    };
    const Case cases[] = {
        {false, true, true, false, false},
        {true, true, false, true, false},
        {true, false, true, false, true},
    };
    for (const Case& c : cases) {
        FormatFixture f;
        QRT_Preferences::setBooleanValue(QStringLiteral("ShowTimer"), c.showTimer);
        QRT_Preferences::setBooleanValue(QStringLiteral("ShowTimeElapsed"), c.elapsed);
        QRT_Preferences::setBooleanValue(QStringLiteral("ShowTimeRemaining"), c.remaining);
        clsPrompter p;
        f.pane.SetPrompterPreferences(p);
        EXPECT_EQ(p.ShowTimeElapsed, c.expectElapsed);
        EXPECT_EQ(p.ShowTimeRemaining, c.expectRemaining);
    }

    FormatFixture f;
    QRT_Preferences::setDoubleValue(QStringLiteral("LastSpeed"), 0.7);
    QRT_Preferences::setIntegerValue(QStringLiteral("PrompterCue"), 1);
    QRT_Preferences::setIntegerValue(QStringLiteral("PrompterMargin"), 44);
    QRT_Preferences::setBooleanValue(QStringLiteral("ContinuousLoop"), true);
    auto toolbar = std::make_shared<FakeToolbar>();
    clsPrompter p;
    p.SetToolbar(toolbar);
    p.setCuePosition(250);
    p.Speed = -0.2;
    f.pane.SetPrompterPreferences(p);
    EXPECT_EQ(p.Speed, 0.7) << "every call returns to the stored starting speed";
    EXPECT_EQ(toolbar->prompterSpeeds, std::vector<double>{0.7});
    EXPECT_EQ(p.PointerType, clsPrompter::enPointerType::Arrow);
    EXPECT_EQ(p.Margin, 44);
    EXPECT_TRUE(p.ContinuousLoop);
    EXPECT_TRUE(p.MirrorHorizontal);
    EXPECT_FALSE(p.MirrorVertical);
    EXPECT_EQ(p.OverallSpeed, 0.15);
    EXPECT_EQ(p.Acceleration, 0.15);
    EXPECT_EQ(f.doc->TextStartOffset, 250);
    EXPECT_EQ(f.pane.PromptTextColor, Color::fromRGB(0xC0C0C0));
}
