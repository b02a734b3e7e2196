// The version chooser of the game shown: where it stands, its rows, and applying a chosen version.

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/DisplayNames.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultsHost.h"
#include "mainwindow/shell/SaveNotice.h"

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

// The rows of the chooser: each version's label, with the list it comes from where labels repeat.
QStringList VersionRowTexts(const ResultList& results, const QList<CatGamePtr>& versions)
{
    QStringList labels;
    for (const CatGamePtr& version : versions)
        labels.append(results.VersionLabelOf(*version));
    QStringList texts;
    for (qsizetype i = 0; i < versions.size(); ++i) {
        // The count includes the label itself, so more than one means another row reads the same.
        // Case is ignored: "AGA" and "aga" both get the name of their list added.
        const bool repeated = std::count_if(labels.cbegin(), labels.cend(),
                                  [&labels, i](const QString& label) {
                                      return label.compare(labels[i], Qt::CaseInsensitive) == 0;
                                  })
            > 1;
        QString text = labels[i];
        if (repeated) {
            // Only the folder "single-player/", with its slash and in any case, is named the
            // single-player list; any other folder, also an empty one, is named the multiplayer
            // list.
            text += versions[i]->Folder.compare(QLatin1StringView("single-player/"), Qt::CaseInsensitive) == 0
                ? QStringLiteral(" (single-player list)")
                : QStringLiteral(" (multiplayer list)");
        }
        texts.append(text);
    }
    return texts;
}

} // namespace

// Lower case lets the setting be compared directly with "chips", "menu" and "start", however it
// was written.
QString ResultList::WhereNow() const
{
    return host.VerWhere().toLower();
}

// Shows the chooser in one place at a time. "menu" and "start" share the same menu control, with
// the label added for "start", while "chips" shows the strip instead; any other value hides them
// all, as does a page that is not a game page.
void ResultList::SyncVersionPlace()
{
    LAST_STEP("ResultList.SyncVersionPlace");
    const bool shown = GamePage(shell.CurrentPage());
    const QString where = WhereNow();
    WindowShell::SetShown(shell.Control(Ctl::VersionMenu),
        shown && (where == QLatin1String("menu") || where == QLatin1String("start")));
    WindowShell::SetShown(shell.Control(Ctl::VersionLabel), shown && where == QLatin1String("start"));
    if (verChips) {
        WindowShell::SetShown(verChips, shown && where == QLatin1String("chips"));
        verChips->update();
    }
}

void ResultList::SetVerWhereMenu(QMenu* menu)
{
    verWhereMenu = menu;
    if (!menu)
        return;
    for (const auto& [caption, tag] : {std::pair{"Buttons under the game name", "chips"},
             std::pair{"Menu under the game name", "menu"}, std::pair{"Menu in the Start panel", "start"}}) {
        QAction* item = menu->addAction(QLatin1String(caption));
        item->setData(QLatin1String(tag));
        // With the menu as context object the connection ends when the menu is destroyed, and the
        // captured item belongs to that same menu.
        QObject::connect(item, &QAction::triggered, menu, [this, item] { OnVerWhereMenu(item); });
    }
    MarkVerWhereMenu();
}

QMenu* ResultList::VerWhereMenu() const
{
    return verWhereMenu;
}

bool ResultList::OnVerWhereMenu(QAction* item)
{
    LAST_STEP("ResultList.OnVerWhereMenu");
    // No item means nothing to write, which counts as saved, so the call then only refreshes the
    // marks and the layout.
    const bool saved = !item || Prefs::Write(QStringLiteral("ver_where"), item->data().toString());
    // Clicking a checkable item toggles its mark, so choosing the current place again would clear
    // it; setting the marks anew from the setting puts that right.
    MarkVerWhereMenu();
    SyncVersionPlace();
    host.LayoutChanged();
    SayIfNotSaved(shell, saved, QStringLiteral("The place of the versions could not be saved"));
    return true;
}

void ResultList::MarkVerWhereMenu()
{
    LAST_STEP("ResultList.MarkVerWhereMenu");
    QMenu* whereMenu = verWhereMenu;
    if (!whereMenu)
        return;
    const QString where = WhereNow();
    for (QAction* item : whereMenu->actions()) {
        item->setCheckable(true);
        item->setChecked(item->data().toString().compare(where, Qt::CaseInsensitive) == 0);
    }
}

void ResultList::FillVersionMenu(const CatGamePtr& game)
{
    LAST_STEP("ResultList.FillVersionMenu");
    QComboBox* menu = ControlOf<QComboBox>(Ctl::VersionMenu);
    if (!game || !menu)
        return;
    // A game alone is its own row, also when its title's one listed version is another game.
    QList<CatGamePtr> choices = VersionsOf(game);
    if (choices.size() < 2)
        choices = {game};
    // The count is at least 1 from here on, since a game without other versions is its own single
    // choice.
    versionCount = int(choices.size());
    // Clearing, filling and selecting change the menu's index. OnVersionChanged returns while the
    // shell is busy, so filling the menu is not stored as a choice of the user.
    const WindowShell::BusyScope busy(shell);
    menu->clear();
    const QStringList texts
        = choices.size() >= 2 ? VersionRowTexts(*this, choices) : QStringList{VersionLabelOf(*game)};
    // Each row carries its game as data, which OnVersionChanged takes back out, so the row texts
    // never need to be matched to games.
    for (qsizetype i = 0; i < choices.size(); ++i)
        menu->addItem(texts[i], QVariant::fromValue(choices[i]));
    // The menu selects its first row by itself; a game that is not among its versions selects none.
    menu->setCurrentIndex(int(choices.indexOf(game)));
    // Several versions share the title's name as heading; a game alone shows its own name.
    if (QLabel* title = ControlOf<QLabel>(Ctl::TitleLabel))
        title->setText(ShowName(choices.size() >= 2 ? game->TitleName : game->Name));
    // The menu can be used only when there is a choice and the page is a list page, the same two
    // conditions as in VerChipsActive.
    menu->setEnabled(choices.size() >= 2 && Answers(shell.CurrentPage()));
    if (verChips)
        verChips->update();
    menu->setToolTip(choices.size() >= 2 ? QStringLiteral(
                         "This game comes in several versions (e.g. WHDLoad, AGA, CD32). Pick one to play.")
                                         : QStringLiteral("This game comes in one version only"));
}

void ResultList::OnVersionChanged()
{
    LAST_STEP("ResultList.OnVersionChanged");
    const QComboBox* menu = ControlOf<QComboBox>(Ctl::VersionMenu);
    // An index below 0 means no row is selected, as FillVersionMenu leaves it when the game is not
    // among the versions.
    if (shell.Busy() || !menu || menu->currentIndex() < 0)
        return;
    const CatGamePtr chosen = menu->currentData().value<CatGamePtr>();
    if (!chosen)
        return;
    // The choice is stored by title: configuration 1007 of title 42 becomes "ver_42" with "1007",
    // which ChosenVersionSetting reads back. A failed write does not stop the version from being
    // shown; the notice follows at the end.
    const bool saved = Prefs::Write(
        QStringLiteral("ver_") + QString::number(chosen->TitleID), QString::number(chosen->ConfigID));
    host.ShowGame(chosen);
    PutVersionInRows(chosen);
    if (host.ThumbView()) {
        if (QWidget* grid = shell.Control(Ctl::Grid))
            grid->update();
    }
    // The strip takes its highlight from the menu's index when painting, so it needs a repaint
    // after the index has changed.
    if (verChips)
        verChips->update();
    SayIfNotSaved(shell, saved, QStringLiteral("The chosen version could not be saved"));
}

int ResultList::VersionCount() const
{
    return versionCount;
}

Canvas* ResultList::VerChips() const
{
    return verChips;
}

const ChipLayout::Strip& ResultList::VerChipStrip() const
{
    return verChipStrip;
}
