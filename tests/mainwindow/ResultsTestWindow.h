#pragma once

// The main window opened (offscreen) on a small catalogue, showing the Play page's list with the
// versions grouped, for the driven tests of the result list.

#include "catalogue/Catalog.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "support/Printers.h"
#include "support/ShellFixture.h"

#include "FilterPanelDriver.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

class ResultsTestWindow : public testing::Test {
protected:
    void SetUp() override { Start(SmallCatalogue()); }

    void Start(const CatalogueFixture& catalogue)
    {
        shell.WriteStarter(catalogue);
        shell.OpenShown(QSize(1200, 760));
        ASSERT_TRUE(shell.WaitUntilStarted());
        // The list view with the versions grouped.
        C().Ui().ViewMenu->setCurrentIndex(0);
        ASSERT_TRUE(C().Pages().Grouped());
        ASSERT_TRUE(C().Ui().GameList->isVisible());
    }

    MainController& C() const { return shell.Controller(); }

    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < C().Ui().GameList->RowCount(); ++row)
            texts.append(C().Ui().GameList->topLevelItem(row)->text(column));
        return texts;
    }

    // Types the text into the emptied search box; the box's own handler refreshes the list.
    void Search(const QString& text) const
    {
        C().Ui().SearchBox->clear();
        QTest::keyClicks(C().Ui().SearchBox, text);
    }

    // The filter panel's row with this caption, opening the closed headings until it shows; -1 when none.
    int FilterRowOf(const QString& caption) const
    {
        ListBox& panel = *C().Ui().FilterList;
        for (int row = 0; row < panel.RowCount();) {
            const QString text = panel.topLevelItem(row)->text(0);
            if (text == caption)
                return row;
            if (text.contains(QChar(0x25B8))) {
                ClickFilter(row, false);
                continue;
            }
            ++row;
        }
        return -1;
    }

    // A click on a filter panel row's caption, or on its check box.
    void ClickFilter(int row, bool checkBox) const
    {
        FilterPanelDriver::ClickRow(*C().Ui().FilterList, row, checkBox);
    }

    // The context menu of the list at a point of its viewport, as labels ("-" for a separator).
    QStringList MenuAt(QPoint at, QMenu& menu) const
    {
        C().Results().OnListMenu(C().Ui().GameList, menu, at.x(), at.y());
        QStringList labels;
        for (QAction* item : menu.actions())
            labels.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return labels;
    }

    QStringList MenuFor(int row, QMenu& menu) const
    {
        return MenuAt(C().Ui().GameList->visualItemRect(C().Ui().GameList->topLevelItem(row)).center(), menu);
    }

    static QAction* Item(const QMenu& menu, const QString& label)
    {
        for (QAction* item : menu.actions()) {
            if (item->text() == label)
                return item;
        }
        return nullptr;
    }

    // The shown game of this title.
    qsizetype ShownIndexOf(qint64 titleId) const
    {
        for (qsizetype i = 0; i < C().Results().Shown().size(); ++i) {
            if (C().Results().Shown()[i]->TitleID == titleId)
                return i;
        }
        return -1;
    }

    ShellFixture shell;
};
