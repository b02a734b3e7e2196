// A full disk at the window's own settings saves: each change holds for the run and the status line
// says that it was not saved, never that all went well.

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "mainwindow/options/OptionPanel.h"
#include "support/FileSizeLimit.h"

#include "ResultsTestWindow.h"

#include <QCursor>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

struct SaveCase {
    // The name goes into SCOPED_TRACE, so a failed expectation tells which row of the table it
    // came from.
    const char* name;
    std::function<void(MainController&)> change;
    // A function and not a ready string, because kCases is built before any test runs, while the
    // path in the message is asked for only when the case is checked.
    std::function<QString()> said;
};

QString SettingsFailure(const char* what)
{
    return QString::fromLatin1(what) + QStringLiteral(": ") + QDir::toNativeSeparators(Prefs::FileFor());
}

void SortByYear(MainController& c)
{
    ListBox* list = c.Ui().GameList;
    const QRect title = list->header()->geometry();
    // The handler below is given a list and a column but no position, so the pointer is first put
    // over the header, 20 pixels in from its left edge and at half its height.
    QCursor::setPos(list->mapToGlobal(QPoint(title.left() + 20, title.center().y())));
    c.Results().OnGameHeaderPressed(list, 3);
}

void PickOtherVersion(MainController& c)
{
    // Title 1 comes in two versions.
    const QList<CatGamePtr>& shown = c.Results().Shown();
    const auto game
        = std::find_if(shown.begin(), shown.end(), [](const CatGamePtr& g) { return g->TitleID == 1; });
    // A fatal assertion returns from this helper only. The loop in the test still goes on to
    // compare the status line.
    ASSERT_NE(game, shown.end());
    c.Results().SelectShown(game - shown.begin());
    ASSERT_EQ(c.Ui().VersionMenu->count(), 2);
    // With two entries, 1 minus the index turns 0 into 1 and 1 into 0. The index therefore changes
    // whichever version was current; setting the same index again would send no change signal.
    c.Ui().VersionMenu->setCurrentIndex(1 - c.Ui().VersionMenu->currentIndex());
}

void ResetOptions(MainController& c)
{
    c.SetMode(Page::Options);
    ASSERT_NE(c.OptionsPanel(), nullptr);
    auto* reset = qobject_cast<QPushButton*>(c.OptionsPanel()->Control(OptionCtl::ResetB));
    ASSERT_NE(reset, nullptr);
    QTest::mouseClick(reset, Qt::LeftButton);
}

const SaveCase kCases[] = {
    {"sort order", SortByYear, [] { return SettingsFailure("The sort order could not be saved"); }},
    {"chosen version", PickOtherVersion,
        [] { return SettingsFailure("The chosen version could not be saved"); }},
    {"view kind", [](MainController& c) { c.Ui().ViewMenu->setCurrentIndex(1); },
        [] {
            return QStringLiteral("The view could not be saved: ")
                + QDir::toNativeSeparators(LocalDB::DataFolder() + QStringLiteral("/pref-view.txt"));
        }},
    {"options reset", ResetOptions,
        [] { return SettingsFailure("The options are reset for now, but could not be saved"); }},
};

} // namespace

using SaveFailuresDriven = ResultsTestWindow;

TEST_F(SaveFailuresDriven, EachSaveOnAFullDiskSaysItWasNotSaved)
{
    for (const SaveCase& save : kCases) {
        SCOPED_TRACE(save.name);
        C().SetMode(Page::Play);
        // Emptied before each case, so that a message left by the case before cannot pass for this
        // one's.
        C().Shell().ShowStatus(QString());
        {
            // The scope ends at the inner brace, before the status line is read, and each case
            // gets a scope of its own.
            const FileSizeLimitScope fullDisk(4);
            save.change(C());
        }
        const QString status = C().Shell().StatusText();
        EXPECT_EQ(status, save.said()) << status.toStdString();
        EXPECT_FALSE(status.contains(QStringLiteral("Options reset to defaults.")));
    }
}
