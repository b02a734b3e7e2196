// The version chooser of the game shown: where it stands, its rows, and applying a chosen version.

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/DisplayNames.h"
#include "mainwindow/results/ResultList.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

#include <algorithm>

namespace {

bool GamePage(Page mode)
{
    return IsGamePage(mode);
}

bool Answers(Page mode)
{
    return IsListPage(mode);
}

QString WhereNow(const MainController& c)
{
    return c.Layout ? c.Layout->VerWhere().toLower() : QStringLiteral("chips");
}

// The rows of the chooser: each version's label, with the list it comes from where labels repeat.
QStringList RowTexts(const MainController& c, const QList<CatGamePtr>& versions)
{
    QStringList labels;
    for (const CatGamePtr& version : versions)
        labels.append(c.Results().VersionLabelOf(*version));
    QStringList texts;
    for (qsizetype i = 0; i < versions.size(); ++i) {
        const bool repeated = std::count_if(labels.cbegin(), labels.cend(),
                                  [&labels, i](const QString& label) {
                                      return label.compare(labels[i], Qt::CaseInsensitive) == 0;
                                  })
            > 1;
        QString text = labels[i];
        if (repeated) {
            text += versions[i]->Folder.compare(QLatin1StringView("single-player/"), Qt::CaseInsensitive) == 0
                ? QStringLiteral(" (single-player list)")
                : QStringLiteral(" (multiplayer list)");
        }
        texts.append(text);
    }
    return texts;
}

} // namespace

void MainController::SyncVersionPlace()
{
    LAST_STEP("MainController.SyncVersionPlace");
    const bool shown = GamePage(Mode());
    SetVis(VersionMenu,
        shown && (WhereNow(*this) == QLatin1String("menu") || WhereNow(*this) == QLatin1String("start")));
    SetVis(VersionLabel, shown && WhereNow(*this) == QLatin1String("start"));
    if (VerChips) {
        SetVis(VerChips, shown && WhereNow(*this) == QLatin1String("chips"));
        VerChips->update();
    }
}

bool MainController::OnVerWhereMenu(QAction* item)
{
    LAST_STEP("MainController.OnVerWhereMenu");
    if (item)
        Prefs::Write(QStringLiteral("ver_where"), item->data().toString());
    MarkVerWhereMenu();
    SyncVersionPlace();
    if (Layout)
        Layout->LayoutChanged();
    return true;
}

void MainController::MarkVerWhereMenu()
{
    LAST_STEP("MainController.MarkVerWhereMenu");
    if (!VerWhereMenu)
        return;
    const QString where = WhereNow(*this);
    for (QAction* item : VerWhereMenu->actions()) {
        item->setCheckable(true);
        item->setChecked(item->data().toString().compare(where, Qt::CaseInsensitive) == 0);
    }
}

void MainController::FillVersionMenu(const CatGamePtr& game)
{
    LAST_STEP("MainController.FillVersionMenu");
    if (!game || !VersionMenu)
        return;
    // A game alone is its own row, also when its title's one listed version is another game.
    QList<CatGamePtr> versions = results->VersionsOf(game);
    if (versions.size() < 2)
        versions = {game};
    VersionCount = int(versions.size());
    const WindowShell::BusyScope busy(Shell);
    VersionMenu->clear();
    const QStringList texts
        = versions.size() >= 2 ? RowTexts(*this, versions) : QStringList{results->VersionLabelOf(*game)};
    for (qsizetype i = 0; i < versions.size(); ++i)
        VersionMenu->addItem(texts[i], QVariant::fromValue(versions[i]));
    // The menu selects its first row by itself; a game that is not among its versions selects none.
    VersionMenu->setCurrentIndex(int(versions.indexOf(game)));
    if (TitleLabel)
        TitleLabel->setText(ShowName(versions.size() >= 2 ? game->TitleName : game->Name));
    VersionMenu->setEnabled(versions.size() >= 2 && Answers(Mode()));
    if (VerChips)
        VerChips->update();
    VersionMenu->setToolTip(versions.size() >= 2
            ? QStringLiteral(
                "This game comes in several versions (e.g. WHDLoad, AGA, CD32). Pick one to play.")
            : QStringLiteral("This game comes in one version only"));
}

void MainController::OnVersionChanged()
{
    LAST_STEP("MainController.OnVersionChanged");
    if (Shell.Busy() || !VersionMenu || VersionMenu->currentIndex() < 0)
        return;
    const CatGamePtr chosen = VersionMenu->currentData().value<CatGamePtr>();
    if (!chosen)
        return;
    Prefs::Write(
        QStringLiteral("ver_") + QString::number(chosen->TitleID), QString::number(chosen->ConfigID));
    ShowGame(chosen);
    results->PutVersionInRows(chosen);
    if (ThumbView && Grid)
        Grid->update();
    if (VerChips)
        VerChips->update();
}
