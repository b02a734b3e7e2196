#pragma once

// The main window opened (offscreen) on a small catalogue, showing the Play page's list with the
// versions grouped, for the driven tests of the result list.

#include "catalogue/Catalog.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "support/Printers.h"
#include "support/ShellFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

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
        C().ViewMenu->setCurrentIndex(0);
        ASSERT_TRUE(C().Grouped);
        ASSERT_TRUE(C().GameList->isVisible());
    }

    MainController& C() const { return shell.Controller(); }

    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < C().GameList->RowCount(); ++row)
            texts.append(C().GameList->topLevelItem(row)->text(column));
        return texts;
    }

    // What the search box does: the words for the catalogue, then the refresh.
    void Search(const QString& text) const
    {
        C().SearchBox->setText(text);
        C().Cat->SetQuery(text);
        C().RefreshResults();
    }

    // The context menu of the list at a point of its viewport, as labels ("-" for a separator).
    QStringList MenuAt(QPoint at, QMenu& menu) const
    {
        C().OnListMenu(C().GameList, menu, at.x(), at.y());
        QStringList labels;
        for (QAction* item : menu.actions())
            labels.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return labels;
    }

    QStringList MenuFor(int row, QMenu& menu) const
    {
        return MenuAt(C().GameList->visualItemRect(C().GameList->topLevelItem(row)).center(), menu);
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
        for (qsizetype i = 0; i < C().Shown.size(); ++i) {
            if (C().Shown[i]->TitleID == titleId)
                return i;
        }
        return -1;
    }

    ShellFixture shell;
};
