// Tests of the OK/Cancel pair: its layout, roles, clicks, and Return and Escape in the host dialog.
#include "EventGuard.h"
#include "QRT_ccOKCancel.h"
#include "RuntimeException.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

TEST(QRT_ccOKCancel, LayoutCaptionsAndRoles)
{
    QRT_ccOKCancel pair;
    // 172 is two 80-pixel buttons with a 12-pixel gap: Cancel starts at x 0 and OK at x 92, each
    // 20 pixels high inside the 27-pixel pair.
    EXPECT_EQ(pair.size(), QSize(172, 27));
    EXPECT_EQ(pair.focusPolicy(), Qt::NoFocus);
    DialogButton* cancel = pair.CancelButton();
    DialogButton* ok = pair.OkButton();
    EXPECT_EQ(cancel->geometry(), QRect(0, 0, 80, 20));
    EXPECT_EQ(ok->geometry(), QRect(92, 0, 80, 20));
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    // Cancel carries the cancel role and OK the default role, and neither carries both.
    EXPECT_TRUE(cancel->isCancel());
    EXPECT_FALSE(cancel->isDefault());
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(ok->isCancel());
    EXPECT_EQ(cancel->nextInFocusChain(), ok) << "Tab goes from Cancel to OK";
}

TEST(QRT_ccOKCancel, ClicksRaiseTheirEvents)
{
    QRT_ccOKCancel pair;
    QSignalSpy ok(&pair, &QRT_ccOKCancel::OKClicked);
    QSignalSpy cancel(&pair, &QRT_ccOKCancel::CancelClicked);
    // Clicking OK emits only OKClicked; clicking Cancel then adds only CancelClicked.
    pair.OkButton()->click();
    EXPECT_EQ(ok.count(), 1);
    EXPECT_EQ(cancel.count(), 0);
    pair.CancelButton()->click();
    EXPECT_EQ(ok.count(), 1);
    EXPECT_EQ(cancel.count(), 1);
}

TEST(QRT_ccOKCancel, AFailingHostHandlerGoesToTheGuard)
{
    QStringList reported;
    // Collects what EventGuard reports. The sink is cleared before the asserts, so a failed
    // ASSERT_EQ cannot leave it installed.
    EventGuard::setSink([&](std::exception_ptr e) { reported << EventGuard::describe(e); });
    QRT_ccOKCancel pair;
    // The host's slot throws on OK. The click must hand that exception to the guard's sink and not
    // let it reach the test.
    QObject::connect(&pair, &QRT_ccOKCancel::OKClicked, [] { throw IOException(QStringLiteral("host failed")); });
    pair.OkButton()->click();
    EventGuard::setSink({});
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QStringLiteral("host failed")));
}

TEST(QRT_ccOKCancel, ReturnAndEscapeInTheHostDialogFollowTheRoles)
{
    const struct {
        const char* name;
        bool rolesOn;
        Qt::Key key;
        // Picks the widget that gets focus before the key press, either the line edit or one of
        // the pair's buttons.
        QWidget* (*focus)(QLineEdit*, QRT_ccOKCancel*);
        int ok, cancel;
        // Left false by the cases that do not name it, so those cases use a QDialog.
        bool plainWindow = false;
    } cases[] = {
        {"Return in a field", true, Qt::Key_Return, [](QLineEdit* e, QRT_ccOKCancel*) -> QWidget* { return e; }, 1, 0},
        {"Enter in a field", true, Qt::Key_Enter, [](QLineEdit* e, QRT_ccOKCancel*) -> QWidget* { return e; }, 1, 0},
        {"Escape in a field", true, Qt::Key_Escape, [](QLineEdit* e, QRT_ccOKCancel*) -> QWidget* { return e; }, 0, 1},
        {"Return on Cancel", true, Qt::Key_Return,
         [](QLineEdit*, QRT_ccOKCancel* p) -> QWidget* { return p->CancelButton(); }, 1, 0},
        {"Return, roles off", false, Qt::Key_Return, [](QLineEdit* e, QRT_ccOKCancel*) -> QWidget* { return e; }, 0, 0},
        {"Escape, roles off", false, Qt::Key_Escape, [](QLineEdit* e, QRT_ccOKCancel*) -> QWidget* { return e; }, 0, 0},
        {"Return in a plain window", true, Qt::Key_Return, [](QLineEdit* e, QRT_ccOKCancel*) -> QWidget* { return e; }, 1, 0, true},
        {"Escape in a plain window", true, Qt::Key_Escape, [](QLineEdit* e, QRT_ccOKCancel*) -> QWidget* { return e; }, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A QDialog or, for the plain-window cases, a bare QWidget holds the field and the pair.
        // With the roles on, Return and Enter click OK and Escape clicks Cancel in both.
        std::unique_ptr<QWidget> window = c.plainWindow ? std::make_unique<QWidget>() : std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(window.get());
        auto* field = new QLineEdit(window.get());
        auto* pair = new QRT_ccOKCancel(window.get());
        layout->addWidget(field);
        layout->addWidget(pair);
        if (!c.rolesOn) {
            // As the key-capture dialog does, so both keys can be captured.
            pair->OkButton()->setDefault(false);
            pair->CancelButton()->setCancel(false);
        }
        QSignalSpy ok(pair, &QRT_ccOKCancel::OKClicked);
        QSignalSpy cancel(pair, &QRT_ccOKCancel::CancelClicked);
        window->show();
        // With Cancel focused, Return still clicks OK, the default button, and not the focused
        // Cancel.
        QWidget* focus = c.focus(field, pair);
        focus->setFocus();

        QTest::keyClick(focus, c.key);

        // With the roles turned off, neither key clicks either button.
        EXPECT_EQ(ok.count(), c.ok);
        EXPECT_EQ(cancel.count(), c.cancel);
    }
}
