// The view kind of the two game-list pages: a list or picture cards, versions grouped or all shown;
// remembered per page in a small file of the data folder ("pref-view.txt", "pref-view_host.txt").

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "core/LocalDB.h"
#include "mainwindow/pages/PageHost.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/shell/WindowShell.h"

#include <QDir>

namespace {

// The stored word of each row of the view menu, in row order.
const QStringList& ViewWords()
{
    static const QStringList words{QStringLiteral("list"), QStringLiteral("thumbnails"),
        QStringLiteral("all"), QStringLiteral("thumbnails_all")};
    return words;
}

QString ViewPrefFile(const QString& key)
{
    return LocalDB::DataFolder() + QStringLiteral("/pref-") + key + QStringLiteral(".txt");
}

QString LoadViewPref(const QString& key)
{
    LAST_STEP("PageSwitch.LoadPref");
    try {
        QByteArray content;
        if (!LocalDB::ReadSmallFile(ViewPrefFile(key), content))
            return {};
        return QString::fromUtf8(content).trimmed();
    } catch (const std::runtime_error&) {
        return {};
    }
}

// True when written. A choice that cannot be written holds until the page's state is next restored.
bool SaveViewPref(const QString& key, const QString& value)
{
    LAST_STEP("PageSwitch.SavePref");
    try {
        return LocalDB::WriteAll(ViewPrefFile(key), value.toUtf8());
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace

QString PageSwitch::ViewPrefKey() const
{
    return shell.CurrentPage() == Page::Host ? QStringLiteral("view_host") : QStringLiteral("view");
}

int PageSwitch::SavedViewIndex() const
{
    LAST_STEP("PageSwitch.SavedViewIndex");
    QString word = LoadViewPref(ViewPrefKey());
    // The Host page follows the Play page until it has a choice of its own.
    if (word.isEmpty() && shell.CurrentPage() == Page::Host)
        word = LoadViewPref(QStringLiteral("view"));
    const qsizetype row = ViewWords().indexOf(word.toLower());
    return row < 0 ? 3 : static_cast<int>(row);
}

void PageSwitch::OnViewChanged()
{
    LAST_STEP("PageSwitch.OnViewChanged");
    if (shell.Busy() || !host.ViewRow())
        return;
    const bool wasGrouped = grouped;
    ApplyView();
    const int row = *host.ViewRow();
    const bool saved = row == SavedViewIndex()
        || SaveViewPref(ViewPrefKey(), row >= 1 && row <= 3 ? ViewWords()[row] : ViewWords()[0]);
    // Between list and cards the same entries are shown: only grouping changes what the list holds, and
    // what the version chooser offers for the game shown.
    if (grouped != wasGrouped) {
        host.RefreshResults();
        host.RefillVersions();
    }
    if (!saved) {
        shell.ShowStatus(QStringLiteral("The view could not be saved: ")
            + QDir::toNativeSeparators(ViewPrefFile(ViewPrefKey())));
    }
}

void PageSwitch::ApplyView()
{
    LAST_STEP("PageSwitch.ApplyView");
    const int row = host.ViewRow().value_or(-1);
    thumbView = row == 1 || row == 3;
    grouped = row < 2;
    host.ShowViewKind(IsListPage(shell.CurrentPage()), thumbView);
}

bool PageSwitch::ThumbView() const
{
    return thumbView;
}

bool PageSwitch::Grouped() const
{
    return grouped;
}

void PageSwitch::SetGroupedForTest(bool grouped)
{
    this->grouped = grouped;
}

void PageSwitch::OnClearPressed()
{
    LAST_STEP("PageSwitch.OnClearPressed");
    Catalog* cat = host.ShownCatalog();
    if (!cat)
        return;
    WindowShell::BusyScope busy(shell);
    host.ClearSearch();
    busy.End();
    cat->SetQuery(QString());
    ResetListSettings();
    host.SelectPresetTag(QStringLiteral("all"));
    cat->ApplyPreset(nullptr);
    host.SyncFilterChecks();
    host.RefreshResults();
}
