// Reading the window's files into its pages, writing them back, and reading the game's own buttons.

#include "windows/gamesettings/GameSettingsWindow.h"

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "core/HttpJob.h"
#include "core/LocalDB.h"
#include "windows/gamesettings/GameSettingsDesk.h"
#include "windows/gamesettings/PadCanvas.h"

#include <QFileInfo>
#include <QLabel>

namespace GS = GameSettings;

namespace {

const QString kCouldNotRead
    = QStringLiteral("The game's configuration could not be read: only your own buttons are shown.");
// The longest game configuration taken from the web.
constexpr qint64 kLongestConfig = 4 * 1024 * 1024;

} // namespace

QString GameSettingsWindow::FileFor(GS::Page of) const
{
    LAST_STEP("GameSettingsWindow.FileFor");
    return GameSettings::FileFor(of, baseName);
}

void GameSettingsWindow::LoadIni()
{
    LAST_STEP("GameSettingsWindow.LoadIni");
    const QString file = FileFor(GS::Page::Common);
    QString failure;
    const std::optional<QByteArray> now = GS::Snapshot(file, &failure);
    if (!failure.isEmpty())
        desk->Tell(failure);
    // Remembers the content as read, for FreeToWrite to compare with the file before a save.
    if (!file.isEmpty())
        seen.insert(file, now);
    // LoadCommon is handed the same buttons object, so the game's own maps are set aside and put
    // back, and a reload keeps what GameText stored.
    const QHash<QString, QString> game = buttons.GameMaps();
    common = GS::LoadCommon(GS::LinesOf(now.value_or(QByteArray())), buttons);
    buttons.SetGameMaps(game);
    {
        // The box is set from the file here, so its signals are held back for this block.
        const QSignalBlocker quiet(fillNone);
        fillNone->SetValue(buttons.fillNone);
    }
    iniDirty = false;
}

void GameSettingsWindow::LoadList()
{
    LAST_STEP("GameSettingsWindow.LoadList");
    const QString file = FileFor(page);
    QString failure;
    const std::optional<QByteArray> now = GS::Snapshot(file, &failure);
    if (!failure.isEmpty())
        desk->Tell(failure);
    if (!file.isEmpty())
        seen.insert(file, now);
    const GS::ListPage read
        = GameSettings::LoadList(GS::LinesOf(now.value_or(QByteArray())), page == GS::Page::Online);
    // The page's other content is not shown in the table; SaveList passes it to ListLines together
    // with the rows.
    listOther = read.other;
    FillRows(read.rows);
    listDirty = false;
    if (!read.unsafe.isEmpty())
        desk->Tell(GS::UnsafeMessage(read.unsafe));
}

bool GameSettingsWindow::FreeToWrite(const QString& file, bool isCommon)
{
    // A file that could not be read is never written over as if it were empty: its lines are the
    // person's.
    QString unread;
    const std::optional<QByteArray> now = GS::Snapshot(file, &unread);
    if (!unread.isEmpty()) {
        desk->Tell(unread + QStringLiteral(", so it is not written over."));
        return false;
    }
    const auto known = seen.constFind(file);
    // A file not read here has nothing to compare with and may be written. Two empty optionals are
    // equal, while an empty one differs from existing content, even of zero length.
    if (known == seen.cend() || *known == now)
        return true;
    if (desk->Ask(this,
            QStringLiteral("The file ") + QFileInfo(file).fileName()
                + QStringLiteral(" was changed outside this window since it was read here. Save over those "
                                 "changes?"),
            QStringLiteral("Save"), QStringLiteral("Don't save")))
        return true;
    // The file's own content wins: the page shows it again.
    if (isCommon) {
        // The common data is reloaded whichever page is open, but the table is refilled only when
        // it shows the common page. The canvas is redrawn because LoadIni also reloads the
        // buttons.
        LoadIni();
        if (page == GS::Page::Common)
            FillRows(common.rows);
        padCanvas->Redraw();
    } else {
        LoadList();
    }
    return false;
}

bool GameSettingsWindow::Write(const QString& file, const QStringList& lines)
{
    if (file.isEmpty())
        return false;
    QString failure;
    if (!GS::WriteLines(file, lines, &failure)) {
        desk->Tell(QStringLiteral("The file could not be saved: ") + failure);
        return false;
    }
    // The written bytes become the known content; otherwise the next save would take this window's
    // own write for an outside change. BytesOf therefore has to match what WriteLines puts in the
    // file.
    seen.insert(file, GS::BytesOf(lines));
    return true;
}

void GameSettingsWindow::Saved(const QString& file)
{
    fileLabel->setText(QStringLiteral("Saved: ") + QFileInfo(file).fileName()
        + QStringLiteral("  \u00B7  used the next time a game starts"));
}

bool GameSettingsWindow::SaveIni()
{
    LAST_STEP("GameSettingsWindow.SaveIni");
    // CommonLines writes from common and not from the table, so edits still in the table are
    // collected first.
    if (page == GS::Page::Common)
        KeepCommon();
    const QString file = FileFor(GS::Page::Common);
    // Nothing changed here: a file that could not be read stays as it is, and the window may close.
    if (!iniDirty) {
        QString unread;
        GS::Snapshot(file, &unread);
        if (!unread.isEmpty())
            return true;
    }
    // The order matters: FreeToWrite may reload the file and return false, and then nothing is
    // written. On a failure iniDirty keeps its value.
    if (!FreeToWrite(file, true) || !Write(file, GS::CommonLines(common, buttons, baseName)))
        return false;
    iniDirty = false;
    Saved(file);
    return true;
}

// The rows come straight from the table, so this has to run while the list page named by page is
// still shown.
bool GameSettingsWindow::SaveList()
{
    LAST_STEP("GameSettingsWindow.SaveList");
    const QString file = FileFor(page);
    if (!FreeToWrite(file, false)
        || !Write(file, GS::ListLines(listOther, Rows(), baseName, page == GS::Page::Online)))
        return false;
    listDirty = false;
    Saved(file);
    return true;
}

// The list page goes first, and if it is not saved the common file is not attempted. On a list
// page with neither flag set nothing is written; on the other pages SaveIni runs even without
// changes.
bool GameSettingsWindow::SaveAll()
{
    LAST_STEP("GameSettingsWindow.SaveAll");
    if (GS::IsListPage(page) && listDirty && !SaveList())
        return false;
    if (iniDirty || !GS::IsListPage(page))
        return SaveIni();
    return true;
}

void GameSettingsWindow::LoadGame()
{
    LAST_STEP("GameSettingsWindow.LoadGame");
    padCanvas->SetNote(QStringLiteral("Reading the game's configuration..."));
    if (gameSource.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        QByteArray content;
        // mid(5) cuts off "file:", so "file:/a/b" reads "/a/b". A failed read passes on an empty
        // text, which GameText reports.
        GameText(LocalDB::ReadFile(gameSource.mid(5), content, kLongestConfig) ? QString::fromUtf8(content)
                                                                               : QString());
        return;
    }
    gameJob = std::make_shared<HttpJob>();
    // Asks the server for an uncompressed body, since the bytes are decoded as UTF-8 just as they
    // arrive.
    gameJob->RequestHeader("Accept-Encoding", "identity");
    gameJob->SetReplyLimit(kLongestConfig);
    connect(gameJob.get(), &HttpJob::ContentReceived, this,
        [this](HttpJob*, const QString&, int status, const QByteArray& body) {
            // This runs inside the job's own signal, so the job is handed to Net::KeepAlive before
            // reset drops the window's reference to it.
            Net::KeepAlive(gameJob);
            gameJob.reset();
            GameText(status == 200 ? QString::fromUtf8(body) : QString());
        });
    connect(gameJob.get(), &HttpJob::Error, this, [this](HttpJob*, const QString&) {
        Net::KeepAlive(gameJob);
        gameJob.reset();
        GameText(QString());
    });
    // Sent last, when both outcomes are connected and the size limit is set.
    gameJob->Send("GET", gameSource, kFetchSeconds);
}

// Ends both ways of loading and replaces the "Reading" note. An empty text stands for a failed
// read as well as an empty file. The maps are set first, because the second test reads them back.
void GameSettingsWindow::GameText(const QString& text)
{
    buttons.SetGameMaps(GS::GameButtons(text));
    if (text.isEmpty())
        padCanvas->SetNote(kCouldNotRead);
    else if (buttons.GameMaps().isEmpty())
        padCanvas->SetNote(QStringLiteral(
            "The game's configuration doesn't change any buttons: FS-UAE's usual ones apply."));
    else
        padCanvas->SetNote(QString());
}
