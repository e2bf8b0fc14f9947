// Tests of the script manager and the script model: untitled names, reuse of an untouched current script,
// title and flag upkeep, list upkeep and the standby window.
#include "ScriptFixture.h"
#include "winTalentStandby.h"

#include <QPointer>

using namespace scripttest;

TEST_F(ScriptFixture, NewScriptsAreNumberedAndAFileOpensIntoTheUntouchedCurrentOne)
{
    FakeEditor* first = newScript();
    EXPECT_EQ(first->title, "Untitled 1");
    EXPECT_EQ(first->shows, 1);
    EXPECT_EQ(manager.ScriptList().ItemCount(), 1);
    EXPECT_EQ(first->listShown, std::vector<QString>{"Untitled 1"});

    // Opening a native file while Untitled 1 is current and untouched loads it into that window.
    const QString path = write("Intro.ov6s", nativeScript("Hello"));
    openThroughDialog(path);
    EXPECT_EQ(editorsMade, 1) << "no second window";
    EXPECT_EQ(first->title, "Intro.ov6s");
    EXPECT_EQ(first->text(), "Hello");
    EXPECT_EQ(first->tab, EditorPage::Edit);
    EXPECT_TRUE(first->script->IsSaved());
    EXPECT_EQ(manager.ScriptList().ItemCount(), 1);

    // Only New consumes numbers; a closed script's number is not given back.
    FakeEditor* second = newScript();
    EXPECT_EQ(second->title, "Untitled 2");
    second->Close();
    EXPECT_EQ(newScript()->title, "Untitled 3");
}

TEST_F(ScriptFixture, SavedModifiedOrInactiveCurrentScriptsAreNeverReused)
{
    const QString a = write("a.ov6s", nativeScript("A"));
    const QString b = write("b.ov6s", nativeScript("B"));
    const QString c = write("c.ov6s", nativeScript("C"));

    // Saved (opened from a file) and not modified.
    FakeEditor* opened = newScript();
    openThroughDialog(a);
    ASSERT_EQ(editorsMade, 1);
    opened->activate();
    openThroughDialog(b);
    EXPECT_EQ(editorsMade, 2) << "a script with a file is never reused";
    EXPECT_EQ(opened->text(), "A");

    // Untitled but modified.
    FakeEditor* typed = newScript();
    typed->script->setModified(true);
    openThroughDialog(c);
    EXPECT_EQ(editorsMade, 4);
    EXPECT_EQ(typed->title, "Untitled 2");

    // No current editor (the current one closed): a new window.
    FakeEditor* untouched = newScript();
    untouched->Close();
    EXPECT_EQ(manager.GetCurrentEditor(), nullptr);
    openThroughDialog(write("d.ov6s", nativeScript("D")));
    EXPECT_EQ(editorsMade, 6);
}

TEST_F(ScriptFixture, TitleAndFlagSettersTouchTheWindowOnlyOnAChange)
{
    FakeEditor* e = newScript();
    const int titles = e->titleWrites, marks = e->markWrites;
    e->script->setTitle("UNTITLED 1");
    EXPECT_EQ(e->script->Title(), "Untitled 1") << "a title differing only in case changes nothing";
    e->script->setModified(false);
    EXPECT_EQ(e->titleWrites, titles);
    EXPECT_EQ(e->markWrites, marks);

    e->script->setModified(true);
    EXPECT_TRUE(e->contentsChanged);
    EXPECT_EQ(e->titleWrites, titles + 1);
    e->script->setTitle("Other");
    EXPECT_EQ(e->title, "Other");
}

TEST_F(ScriptFixture, ListUpkeepReorderRemoveAndTheStandbyWindow)
{
    // Two screens: each added script shows the one standby window on the talent screen.
    ScreenHB::SetScreens(std::vector<ScreenHB>{ScreenHB(QRect(0, 0, 1920, 1080), 1.0),
                                               ScreenHB(QRect(1920, 0, 1920, 1080), 1.0)});
    FakeEditor* one = newScript();
    QPointer<winTalentStandby> standby = mPrompter::StandBy();
    ASSERT_TRUE(standby) << "the first script shows the standby window";
    EXPECT_EQ(standby->geometry(), QRect(1920, 0, 1920, 1080));
    FakeEditor* two = newScript();
    FakeEditor* three = newScript();
    EXPECT_EQ(mPrompter::StandBy(), standby.data()) << "never a second standby window";
    clsScriptList& list = manager.ScriptList();

    manager.ReOrderList({three->script, one->script, two->script});
    for (FakeEditor* e : {one, two, three})
        EXPECT_EQ(e->listShown, (std::vector<QString>{"Untitled 3", "Untitled 1", "Untitled 2"}));

    clsScript stranger(&manager);
    EXPECT_EQ(list.IndexOf(&stranger), -1);
    list.Remove(&stranger);
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_THROW(list.Item(3), OutOfBoundsException);
    EXPECT_THROW(list.Item(-1), OutOfBoundsException);

    two->Close();
    EXPECT_EQ(one->listShown, (std::vector<QString>{"Untitled 3", "Untitled 1"}));
    one->Close();
    EXPECT_EQ(mPrompter::StandBy(), standby.data());
    three->Close();
    EXPECT_EQ(mPrompter::StandBy(), nullptr) << "closing the last editor closes the standby window";
    EXPECT_EQ(list.ItemCount(), 0);

    manager.ReOrderList({});
    EXPECT_EQ(list.ItemCount(), 0);
}

TEST_F(ScriptFixture, OpenDocumentRequestNeverImportsAndRecordsOnlyOnReuse)
{
    const QString native = write("n.ov6s", nativeScript("N"));
    const QString text = write("plain.txt", "just text");

    // No current script: a new window, no recent entry.
    EXPECT_TRUE(manager.OpenScript(native));
    EXPECT_EQ(editorsMade, 1);
    EXPECT_TRUE(mRecents::aroRecents().empty());

    // A foreign file is neither opened nor imported, and so not listed among the recent files (before, it
    // was when an untouched current script existed).
    newScript();
    EXPECT_FALSE(manager.OpenScript(text));
    EXPECT_EQ(editorsMade, 2);
    EXPECT_EQ(current()->title, "Untitled 1");
    EXPECT_TRUE(mRecents::aroRecents().empty());
    // A native file loaded into the untouched current script is.
    EXPECT_TRUE(manager.OpenScript(write("m.ov6s", nativeScript("M"))));
    EXPECT_EQ(editorsMade, 2);
    ASSERT_EQ(mRecents::aroRecents().size(), 1u);
    EXPECT_EQ(mRecents::aroRecents()[0]->text(), "m");

    // Cancelling the open dialog does nothing; a file that has gone since it was chosen says so.
    manager.FileOpenAction();
    EXPECT_TRUE(messages->requests.empty());
    const QString gone = folder.filePath("gone.ov6s");
    openThroughDialog(gone);
    EXPECT_EQ(editorsMade, 2);
    EXPECT_EQ(mRecents::aroRecents().size(), 1u);
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].message, "Unable to open \"gone.ov6s\". The file could not be found.");
    EXPECT_EQ(messages->requests[0].explanation, QStringLiteral("There is no file at %1.").arg(gone));
    EXPECT_EQ(messages->requests[0].actionCaption, "OK");
    ASSERT_FALSE(files->requests().empty());
    EXPECT_FALSE(files->requests()[0].filters.isEmpty()) << "the dialog offers the openable types";
}
