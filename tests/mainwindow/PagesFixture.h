#pragma once

// The main window opened on screen (offscreen platform) with a small catalogue, for the tests of its
// pages: page switching, view state, painting.

#include "appearance/AmigaCheck.h"
#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageTabs.h"
#include "mainwindow/pages/TabGeometry.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"
#include "support/ShellFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

inline void PrintTo(const QColor& colour, std::ostream* out)
{
    *out << colour.name().toStdString();
}

class PagesTest : public testing::Test {
protected:
    // Starts the program's window with the small catalogue and these settings, and waits for the end
    // of its start-up.
    void Start(const QByteArray& settings = {}, QSize content = QSize(1200, 760))
    {
        shell.WriteStarter(SmallCatalogue());
        if (!settings.isEmpty())
            shell.Settings(settings);
        shell.OpenShown(content);
        ASSERT_TRUE(shell.WaitUntilStarted());
    }

    MainController& C() const { return shell.Controller(); }

    // Puts the starter catalogue the build made into the program folder, in list view.
    void UseShippedStarter()
    {
        const QString starter = QStringLiteral(PELLOQUIN_BUILD_DIR "/Data/pelloquin-starter.sqlite");
        ASSERT_TRUE(QFile::exists(starter));
        QDir().mkpath(shell.folder.File("Data"));
        ASSERT_TRUE(QFile::copy(starter, shell.folder.File("Data/pelloquin-starter.sqlite")));
        shell.folder.Write("UserData/pref-view.txt", "list");
    }

    // Selects the result list's row of the title, as a click would.
    CatGamePtr SelectTitle(const QString& title) const
    {
        ListBox& list = *C().Ui().GameList;
        for (int row = 0; row < list.RowCount(); ++row) {
            const CatGamePtr game = ResultRows::GameAt(&list, row);
            if (game && game->TitleName == title) {
                list.setCurrentItem(list.topLevelItem(row));
                return game;
            }
        }
        return {};
    }

    // A click on the tab bar at this position from its left edge.
    void ClickTabsAt(int x) const
    {
        QTest::mouseClick(C().Ui().TabBar, Qt::LeftButton, {}, QPoint(x, C().Ui().TabBar->height() / 2));
    }

    // The width every tab has now.
    static int TabWidthOf(MainController& c) { return c.Tabs().TabWidth(); }
    int TabWidthNow() const { return TabWidthOf(C()); }

    // A click on tab `tab` (0 to 4), a few pixels inside its left edge.
    void ClickTab(int tab) const { ClickTabsAt(tab * (TabWidthNow() + 8) + 3); }

    static bool Shows(const QWidget* control) { return control && !control->isHidden(); }

    static QColor Pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

    ShellFixture shell;
};
