// The view kind of the two game-list pages: a list or picture cards, versions grouped or all shown;
// remembered per page in a small file of the data folder ("pref-view.txt", "pref-view_host.txt").

#include "app/App.h"
#include "core/LocalDB.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include <QComboBox>
#include <QScrollBar>

namespace {

// The stored word of each row of the view menu, in row order.
const QStringList& ViewWords()
{
    static const QStringList words{QStringLiteral("list"), QStringLiteral("thumbnails"),
        QStringLiteral("all"), QStringLiteral("thumbnails_all")};
    return words;
}

QString PrefFile(const QString& key)
{
    return LocalDB::DataFolder() + QStringLiteral("/pref-") + key + QStringLiteral(".txt");
}

} // namespace

QString MainController::ViewPrefKey() const
{
    LAST_STEP("MainController.ViewPrefKey");
    return Mode() == Page::Host ? QStringLiteral("view_host") : QStringLiteral("view");
}

QString MainController::LoadPref(const QString& key)
{
    LAST_STEP("MainController.LoadPref");
    try {
        QByteArray content;
        if (!LocalDB::ReadFile(PrefFile(key), content))
            return {};
        return QString::fromUtf8(content).trimmed();
    } catch (const std::runtime_error&) {
        return {};
    }
}

void MainController::SavePref(const QString& key, const QString& value)
{
    LAST_STEP("MainController.SavePref");
    // A choice that cannot be written holds until the page's state is next restored.
    try {
        LocalDB::WriteAll(PrefFile(key), value.toUtf8());
    } catch (const std::runtime_error&) {
    }
}

int MainController::SavedViewIndex()
{
    LAST_STEP("MainController.SavedViewIndex");
    QString word = LoadPref(ViewPrefKey());
    // The Host page follows the Play page until it has a choice of its own.
    if (word.isEmpty() && Mode() == Page::Host)
        word = LoadPref(QStringLiteral("view"));
    const qsizetype row = ViewWords().indexOf(word.toLower());
    return row < 0 ? 3 : static_cast<int>(row);
}

void MainController::OnViewChanged()
{
    LAST_STEP("MainController.OnViewChanged");
    if (Shell.Busy() || !ViewMenu)
        return;
    const bool wasGrouped = Grouped;
    ApplyView();
    const int row = ViewMenu->currentIndex();
    if (row != SavedViewIndex())
        SavePref(ViewPrefKey(), row >= 1 && row <= 3 ? ViewWords()[row] : ViewWords()[0]);
    // Between list and cards the same entries are shown: only grouping changes what the list holds, and
    // what the version chooser offers for the game shown.
    if (Grouped != wasGrouped) {
        RefreshResults();
        if (CurrentGame)
            FillVersionMenu(CurrentGame);
    }
}

void MainController::ApplyView()
{
    LAST_STEP("MainController.ApplyView");
    const int row = ViewMenu ? ViewMenu->currentIndex() : -1;
    ThumbView = row == 1 || row == 3;
    Grouped = row < 2;
    const bool onListPage = IsListPage(Mode());
    SetVis(GameList, onListPage && !ThumbView);
    ListBox* other = OtherList();
    if (other && !other->isHidden())
        other->hide();
    SetVis(Grid, onListPage && ThumbView);
    SetBar(GridScroll, onListPage && ThumbView);
    if (ThumbView) {
        UpdateGridScroll();
        if (Grid)
            Grid->update();
    }
}
