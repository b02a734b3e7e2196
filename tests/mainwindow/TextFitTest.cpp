// The main window's texts fit their controls in the font in use, on every page and view at two
// window sizes, with a game of a long name chosen and a long status line: every shown label, check box
// and pop-up menu, and the fixed captions and menu items whole. CTest runs these cases once more at
// twice the scale.

#include "MainTextFit.h"
#include "PagesFixture.h"

#include "appearance/FitLabel.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/sessions/NetSession.h"

#include <QDir>
#include <QHelpEvent>
#include <QToolTip>

#include <functional>

namespace {

const QString kLongTitle = QStringLiteral("Indiana Jones and the Fate of Atlantis");

class TextFitMain : public PagesTest {
protected:
    void SetUp() override
    {
        UseShippedStarter();
        // The Join page's streamer and scripts controls show too.
        shell.Settings("streamer_client=1\nrun_scripts=1\n");
        shell.OpenShown(QSize(1280, 800));
        ASSERT_TRUE(shell.WaitUntilStarted());
        ASSERT_TRUE(C().Cat());
    }

    bool Resize(QSize size) const
    {
        return shell.Resize(size)
            && ShellFixture::WaitFor([&] { return !C().Layout()->ResizeWaiting(); }, 5'000);
    }

    // Shows every page, each list page in each of its views, and runs `look` on each.
    void EveryPageAndView(const std::function<void(Page, int)>& look) const { ::EveryPageAndView(C(), look); }

    // The texts cut off in the window as it stands, after the status line got a long message.
    QStringList CutNow() const
    {
        C().Shell().ShowStatus(QStringLiteral("The background picture could not be read: ")
            + QDir::toNativeSeparators(
                shell.folder.File("UserData/Backgrounds/Amiga Workbench 3.1 "
                                  "desktop with the MagicWB icons and a long name.png")));
        QApplication::processEvents();
        return MainNotWhole(C());
    }
};

TEST_F(TextFitMain, EveryPageAndViewAtTwoWindowSizes)
{
    ASSERT_TRUE(SelectTitle(kLongTitle));
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        ASSERT_TRUE(Resize(size));
        EveryPageAndView([&](Page page, int view) {
            EXPECT_EQ(CutNow(), QStringList())
                << size.width() << " x " << size.height() << ", page " << int(page) << ", view " << view;
        });
    }
}

TEST_F(TextFitMain, ACutTitleShowsTheWholeNameAsTooltip)
{
    ASSERT_TRUE(SelectTitle(kLongTitle));
    ASSERT_TRUE(Resize(QSize(1280, 800)));
    auto* title = qobject_cast<FitLabel*>(C().Ui().TitleLabel.data());
    ASSERT_TRUE(title);
    ASSERT_TRUE(title->text().startsWith(kLongTitle));
    ASSERT_NE(title->Shown(), title->text()) << "the name needs to be too wide for this check";
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), title->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(title, &help);
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return QToolTip::isVisible(); }, 5'000));
    EXPECT_EQ(QToolTip::text(), title->text());
    QToolTip::hideText();
}

// The fuller check in the small windows people use (1024 x 768, 1280 x 800 and 1366 x 768, and 1280 x
// 800 at twice the scale): what the controls paint (button captions, placeholders, tabs, list and card
// cells, the facts and notes) whole too, buttons with their whole captions, check boxes' captions level
// with their boxes, no shown control over another (the invitation notice neither), and the tab bar at
// one place on every page. With PELLOQUIN_SCREENSHOTS set, a picture of each page checked lands there.
class TextFitEvery : public TextFitMain {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TextFitMain::SetUp());
        ASSERT_TRUE(SelectTitle(kLongTitle));
        // Every caption whole, before a small window shortens any.
        ASSERT_TRUE(Resize(QSize(1920, 1080)));
        for (const Page page : {Page::Play, Page::Join, Page::Host, Page::Friends, Page::Options}) {
            C().SetMode(page);
            captions.insert(TextFit::Captions(C().Shell().Win()));
        }
        C().SetMode(Page::Play);
    }

    static QString At(QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

    // Two open games of long names, one with many players, on the Join page as the servers list them.
    void ListOpenGames() const
    {
        // After the page's own search has begun, which empties the list.
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return !C().Servers().Asking(); }, 10'000));
        C().Ui().SessionList->clear();
        const QStringList games{QStringLiteral("Alien Breed Special Edition 92 (AGA)"),
            QStringLiteral("Sid Meier's Civilization (2 versions)")};
        for (const QString& game : games) {
            auto session = QSharedPointer<NetSession>::create();
            session->GameName = game;
            session->ServerName = QStringLiteral("Amiga Game Server Europe 2");
            session->Needed = 4;
            session->Joined = 3;
            session->Players = QStringLiteral("A88, D67 + 1 spectator");
            session->Started = QStringLiteral("16.12.2026 10:02");
            C().Servers().AddSessionRow(session);
        }
    }

    // The page's controls where they stand, but those in the last column's flex box (and the bar at its
    // bottom), which alone makes room for the notice.
    QHash<QWidget*, QRect> OutsideTheLastColumn(const QString& area) const
    {
        const PanelLayout& layout = *C().Layout();
        const int last = layout.Geo(area + QStringLiteral(":n")) - 1;
        const int left = layout.Geo(area + QStringLiteral(":x%1").arg(last));
        const int right = left + layout.Geo(area + QStringLiteral(":w%1").arg(last));
        QHash<QWidget*, QRect> outside;
        for (QWidget* control : C().Ui().Content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect place = control->geometry();
            if (control->isVisible() && (place.left() < left || place.right() >= right))
                outside.insert(control, place);
        }
        return outside;
    }

    QHash<const QPushButton*, QString> captions;
};

TEST_F(TextFitEvery, EveryPageAndViewInSmallWindows)
{
    MainController& c = C();
    for (const QSize size : SmallWindows()) {
        ASSERT_TRUE(MainWindowSize(shell, size));
        c.SetMode(Page::Play);
        const QPoint tabs = c.Ui().TabBar->pos();
        EveryPageAndView([&](Page page, int view) {
            if (page == Page::Join) {
                ASSERT_NO_FATAL_FAILURE(ListOpenGames());
            }
            const QString name
                = QStringLiteral("main-page%1-view%2-%3").arg(int(page)).arg(view).arg(At(size));
            EXPECT_EQ(MainEveryCut(c, captions, name), QStringList()) << name.toStdString();
            EXPECT_EQ(TabsMoved(c, tabs), QString()) << name.toStdString();
            if (page == Page::Join) {
                EXPECT_EQ(c.Ui().SessionList->RowCount(), 2) << name.toStdString();
            }
        });
    }
}

// Only the page's last column makes room for the notice: every control beside it keeps its place when it
// comes, and the notice stands over no control.
TEST_F(TextFitEvery, TheInvitationNoticeMovesNothingButItsColumnInSmallWindows)
{
    const auto invite = [&] {
        C().Social().ShowInviteToast(1, QStringLiteral("Vasquez"),
            QStringLiteral("Sid Meier's Civilization (2 versions)"), QStringLiteral("L1"));
        QApplication::processEvents();
    };
    for (const QSize size : SmallWindows()) {
        ASSERT_TRUE(MainWindowSize(shell, size));
        for (const Page page : {Page::Play, Page::Join, Page::Host, Page::Friends}) {
            C().SetMode(page);
            invite();
            C().Social().HideToast();
            QApplication::processEvents();
            const QString area = page == Page::Friends ? QStringLiteral("f") : QStringLiteral("p");
            const QHash<QWidget*, QRect> outside = OutsideTheLastColumn(area);
            invite();
            const QString name = QStringLiteral("main-invitation-page%1-%2").arg(int(page)).arg(At(size));
            EXPECT_EQ(MainEveryCut(C(), captions, name), QStringList()) << name.toStdString();
            for (auto at = outside.cbegin(); at != outside.cend(); ++at)
                EXPECT_EQ(at.key()->geometry(), at.value())
                    << name.toStdString() << ": " << at.key()->metaObject()->className() << " "
                    << at.key()->objectName().toStdString() << " moved for the notice";
            C().Social().HideToast();
        }
    }
}

} // namespace
