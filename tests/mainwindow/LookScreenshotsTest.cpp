#include "support/ShellFixture.h"

#include "appearance/Theme.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// One picture per built-in theme of the window on the shipped starter catalogue, written into the
// build's artefacts for a person to look at.
TEST(LookScreenshots, EveryBuiltInThemeOnTheStarterCatalogue)
{
    ShellFixture shell;
    QDir().mkpath(shell.folder.File("Data"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELLOQUIN_BUILD_DIR "/Data/pelloquin-starter.sqlite"),
        shell.folder.File("Data/pelloquin-starter.sqlite")));
    shell.OpenShown(QSize(1400, 860));
    ASSERT_TRUE(shell.WaitUntilStarted());
    MainController& c = shell.Controller();
    ASSERT_TRUE(c.Cat());
    // The list view: every title on a row of its own.
    c.Ui().ViewMenu->setCurrentIndex(0);
    ASSERT_TRUE(c.Ui().GameList->isVisible());
    const int titles = c.Ui().GameList->RowCount();
    ASSERT_GE(titles, 20);

    const QString artefacts = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
    QDir().mkpath(artefacts);
    QStringList written;
    for (QAction* item : c.Look().ThemesMenu()->actions()) {
        const QString id = item->data().toString();
        if (id.isEmpty() || id == QLatin1String("custom"))
            continue;
        SCOPED_TRACE(id.toStdString());
        item->trigger();
        ASSERT_EQ(Theme::ID(), id);
        EXPECT_EQ(c.Ui().GameList->RowCount(), titles);
        const QImage shot = shell.window->grab().toImage();
        // The window's own background shows in the gap under the status line.
        EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() - 2), Theme::Bg());
        const QString file = artefacts + QStringLiteral("/theme-%1.png").arg(id);
        ASSERT_TRUE(shot.save(file));
        EXPECT_EQ(QImage(file).size(), shell.window->size());
        written.append(id);
    }
    EXPECT_EQ(written,
        (QStringList{QStringLiteral("wb2"), QStringLiteral("magicwb"), QStringLiteral("boing"),
            QStringLiteral("ks2"), QStringLiteral("wb13"), QStringLiteral("midnight")}));
}

} // namespace
