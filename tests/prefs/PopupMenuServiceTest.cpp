// Tests of the popup menu door: the toolkit's menu built from a request, and the scripted stand-in.
#include "ScriptedPopupMenuService.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

PopupMenuService::Request rows(std::initializer_list<std::pair<const char*, bool>> list)
{
    PopupMenuService::Request request;
    for (const auto& [text, checked] : list)
        request.rows.push_back({QString::fromUtf8(text), checked});
    return request;
}

// Once the menu pops up, `act` sees it and its actions; it then triggers one of them or closes the menu.
void whenMenuShows(const std::function<void(QMenu&)>& act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        act(*menu);
    });
    timer->start();
}

} // namespace

TEST(PopupMenuService, TheToolkitMenuShowsTheRowsInOrderWithTheirMarksAndAnswersTheChoice)
{
    QMenuPopupMenuService service;
    QStringList texts;
    std::vector<bool> marks;
    whenMenuShows([&](QMenu& menu) {
        for (QAction* a : menu.actions()) {
            texts << a->text();
            marks.push_back(a->isChecked());
        }
        // As the user chooses: the row highlighted, then Return.
        menu.setActiveAction(menu.actions().at(2));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&menu, &press);
    });
    const auto chosen = service.ShowPopup(rows({{"0", false}, {"30", true}, {"100", false}}));
    EXPECT_EQ(texts, (QStringList{"0", "30", "100"}));
    EXPECT_EQ(marks, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(chosen, std::optional<size_t>(2));

    // Closed without a choice.
    whenMenuShows([](QMenu& menu) { menu.close(); });
    EXPECT_EQ(service.ShowPopup(rows({{"None", true}, {"Arrow", false}})), std::nullopt);
}

TEST(PopupMenuService, TheScriptedMenuAnswersByRowTextAndRecordsEveryRequest)
{
    ScriptedPopupMenuService service;
    service.answers = {"Arrow", "", "Nowhere"};
    const auto request = rows({{"None", true}, {"Arrow", false}});
    EXPECT_EQ(service.ShowPopup(request), std::optional<size_t>(1));
    EXPECT_EQ(service.ShowPopup(request), std::nullopt); // dismissed
    EXPECT_EQ(service.ShowPopup(request), std::nullopt); // no such row
    EXPECT_EQ(service.ShowPopup(request), std::nullopt); // nothing queued
    ASSERT_EQ(service.requests.size(), 4u);
    EXPECT_TRUE(service.requests[0].rows[0].checked);
    EXPECT_EQ(service.requests[3].rows[1].text, QStringLiteral("Arrow"));
}

TEST(PopupMenuService, TheInstalledServiceIsTheOneAskedUntilItIsRemoved)
{
    auto scripted = std::make_shared<ScriptedPopupMenuService>();
    PopupMenuService::setInstance(scripted);
    EXPECT_EQ(&PopupMenuService::instance(), scripted.get());
    PopupMenuService::setInstance(nullptr);
    EXPECT_NE(dynamic_cast<QMenuPopupMenuService*>(&PopupMenuService::instance()), nullptr);
}
