/*
 * Switches the page to another game and fills its facts and notes. ShowGame clears the old state,
 * calls the neighbours in a fixed order, and then starts the configuration notes and the first
 * picture. The notes area first gets the catalogue's notes; AddConfigNotes writes it again once
 * the configuration text comes from a local file, the cache or a download. Every rewrite has to be
 * followed by StyleNoteLinks, because the mouse handlers look up positions in the links it
 * collects. Attach hands over the controls, each of which may be absent.
 */
#include "mainwindow/gamepage/GameView.h"

#include "app/App.h"
#include "appearance/Theme.h"
#include "catalogue/Catalog.h"
#include "catalogue/CatalogAddress.h"
#include "core/HttpJob.h"
#include "core/Net.h"
#include "core/Prefs.h"
#include "fsuae/ConfigText.h"
#include "mainwindow/gamepage/ConfigNotes.h"
#include "mainwindow/gamepage/ConfigSource.h"
#include "mainwindow/gamepage/GameViewHost.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/MouseHooks.h"
#include "mainwindow/pictures/ImageLoader.h"

#include <QDesktopServices>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>

int GameView::notesTimeoutSeconds = 15;
// 16 times 1,048,576, so 16,777,216 characters; a QString takes two bytes for each.
qsizetype GameView::configCacheChars = qsizetype(16) << 20;

namespace {

void ColourNoteRange(QTextEdit* area, qsizetype start, qsizetype length, const QColor& colour, bool underline)
{
    QTextCursor cursor(area->document());
    cursor.setPosition(int(start));
    cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(colour);
    if (underline)
        format.setFontUnderline(true);
    // Merging changes only the properties set above, so a range coloured without underline keeps
    // an underline it already has.
    cursor.mergeCharFormat(format);
}

} // namespace

GameView::GameView(GameViewHost& host)
    : host(host)
{
}

GameView::~GameView()
{
    // Downloads of a page that is gone leave nothing running behind it.
    for (const auto& job : std::as_const(noteJobs))
        job.first->Stop();
    for (const std::shared_ptr<ImageLoader>& loader : std::as_const(loaders))
        loader->Stop();
}

void GameView::Attach(const Controls& controls)
{
    // The hooks set on the picture box and the notes hold a bare pointer to this page and must not
    // be called after it is gone. The button connections end with the page by themselves.
    ui = controls;
    if (ui.shot) {
        ui.shot->Paint = [this](Canvas* canvas, QPainter& g) { OnShotPaint(canvas, g); };
        ui.shot->MouseDown = [this](Canvas* canvas, int x, int y) { return OnShotMouseDown(canvas, x, y); };
    }
    if (ui.prev)
        connect(ui.prev, &QPushButton::clicked, this, [this] { StepPicture(-1); });
    if (ui.next)
        connect(ui.next, &QPushButton::clicked, this, [this] { StepPicture(1); });
    if (ui.notes) {
        MouseHooks::OnDown(ui.notes, [this](int x, int y) { return OnNotesMouseDown(x, y); });
        MouseHooks::OnMove(ui.notes, [this](int x, int y) { OnNotesMouseMove(x, y); });
    }
    UpdateShotNav();
}

void GameView::ShowGame(const CatGamePtr& game)
{
    LAST_STEP("MainController.ShowGame");
    // Comes first because later steps ask the host for the current game: AddConfigNotes and
    // LoadPicture would otherwise work with the previous one.
    host.SetCurrentGame(game);
    panelGame = game;
    host.GameChosen(game);
    // Makes loads still running stale, even when the same game is shown again. It must be raised
    // before LoadPicture stamps the new one.
    ++generation;
    pics.Clear();
    resolvedBase.clear();
    host.FillVersions(game);
    ShowFacts();
    host.RefreshControllerMenu();
    if (ui.notes) {
        ui.notes->setPlainText(ConfigNotes::CatalogueNotes(game->Notes));
        StyleNoteLinks();
        ui.notes->verticalScrollBar()->setValue(0);
    }
    // Has to follow the catalogue's notes: local or cached text is added during this call, and
    // setting the plain text later would wipe it.
    AskConfigNotes(game);
    host.GameShown();
    UpdateShotNav();
    RepaintShot();
    LoadPicture(1);
}

void GameView::ShowFacts()
{
    if (ui.facts && panelGame)
        ui.facts->setPlainText(host.FactsFor(panelGame));
}

bool GameView::ShowsWithPictures(const CatGamePtr& game) const
{
    // Compares pointers, so another object describing the same game does not count as shown.
    return game && game == panelGame && !pics.IsEmpty();
}

// Configuration notes.

void GameView::AskConfigNotes(const CatGamePtr& game)
{
    LAST_STEP("MainController.AskConfigNotes");
    if (!game)
        return;
    if (!game->LocalPath.isEmpty()) {
        QString text;
        // A local game's file is read at every showing, so changes to it are seen, and the kept
        // text is replaced. If reading fails, the catalogue's notes stay.
        if (ConfigSource::ReadOwn(game->LocalPath, text)) {
            KeepConfigText(game->ConfigID, text);
            AddConfigNotes(game, text);
        }
        return;
    }
    const auto cached = configTexts.constFind(game->ConfigID);
    if (cached != configTexts.cend()) {
        AddConfigNotes(game, *cached);
        return;
    }
    const QSharedPointer<Catalog> cat = host.Catalogue();
    const QString address = cat ? CatalogAddress::ConfigUrl(cat.data(), *game) : QString();
    // Only web addresses are asked; anything else counts as a failed download.
    if (!Net::IsWebAddress(address))
        return;
    auto job = std::make_shared<HttpJob>();
    connect(job.get(), &HttpJob::ContentReceived, this,
        [this](HttpJob* j, const QString&, int status, const QByteArray& body) {
            OnConfigNotes(j, status, body);
        });
    connect(job.get(), &HttpJob::Error, this, [this](HttpJob* j, const QString&) { OnConfigNotesError(j); });
    // The entry keeps the job alive and remembers which game it was for. It must exist before
    // Send, as an answer from an unknown job is ignored.
    noteJobs.insert(job.get(), {job, game});
    job->SetReplyLimit(ConfigSource::kLongest);
    job->Send("GET", address, notesTimeoutSeconds);
}

void GameView::OnConfigNotes(HttpJob* job, int status, const QByteArray& body)
{
    LAST_STEP("MainController.OnConfigNotes");
    const auto found = noteJobs.find(job);
    if (found == noteJobs.end())
        return;
    // Copied out before the entry is erased. The job is handed on as well, since its own signal is
    // still running.
    const CatGamePtr game = found->second;
    Net::KeepAlive(found->first);
    noteJobs.erase(found);
    if (status != 200 || body.isEmpty())
        return;
    // Called even if another game is shown by now: the text is kept for later, and AddConfigNotes
    // leaves the screen alone.
    ConfigTextCame(game, QString::fromUtf8(body));
}

void GameView::TakeConfigText(const CatGamePtr& game, const QString& text)
{
    // A text already kept for this configuration wins, and the new one is ignored.
    if (game && !text.isEmpty() && !configTexts.contains(game->ConfigID))
        ConfigTextCame(game, text);
}

void GameView::ConfigTextCame(const CatGamePtr& game, const QString& text)
{
    KeepConfigText(game->ConfigID, text);
    AddConfigNotes(game, text);
    if (game == host.CurrentGame()) {
        host.RefreshControllerMenu();
        emit ConfigTextArrived(game);
    }
}

void GameView::KeepConfigText(qint64 configId, const QString& text)
{
    // Takes off the text about to be replaced, so it is not counted twice; an unknown id takes off
    // 0. Replacing 300 characters by 500 raises the total by 200.
    configChars -= configTexts.value(configId).size();
    // The cache is emptied as a whole rather than by age. A single text above the limit is still
    // kept, alone.
    if (configTexts.size() > kConfigCacheLimit || configChars + text.size() > configCacheChars) {
        configTexts.clear();
        configChars = 0;
    }
    configTexts.insert(configId, text);
    configChars += text.size();
}

void GameView::OnConfigNotesError(HttpJob* job)
{
    LAST_STEP("MainController.OnConfigNotesError");
    const auto found = noteJobs.find(job);
    if (found == noteJobs.end())
        return;
    Net::KeepAlive(found->first);
    // Nothing is cached for a failure, so the next showing of the game asks again.
    noteJobs.erase(found);
}

void GameView::AddConfigNotes(const CatGamePtr& game, const QString& text)
{
    LAST_STEP("MainController.AddConfigNotes");
    if (!game || game != host.CurrentGame() || !ui.notes)
        return;
    const QString notes = ConfigNotes::Paragraphs(text, Prefs::IsOn(QStringLiteral("game_rumble"), true),
        ConfigNotes::OwnSettingsFor(FSUAE::ConfigBase(game->FileName, game->Name)));
    const QString look = ConfigNotes::GameLookNote(text);
    if (notes.isEmpty() && look.isEmpty())
        return;
    // Setting the text puts the area back to its top, so the reader's place is noted here and
    // restored at the end.
    const int scroll = ui.notes->verticalScrollBar()->value();
    const ConfigNotes::Layout layout = ConfigNotes::Compose(game->Notes, notes, look);
    ui.notes->setPlainText(layout.text);
    // The new text has dropped the old formats and moved the positions, so the links are found
    // again. Those within the range muted next keep their underline but not their colour.
    StyleNoteLinks();
    ColourNoteRange(ui.notes, layout.notesStart, layout.notesLength, Theme::Muted(), false);
    if (layout.lookStart >= 0)
        ColourNoteRange(ui.notes, layout.lookStart, layout.lookLength, Theme::Warn(), false);
    ui.notes->verticalScrollBar()->setValue(scroll);
}

// Note links.

void GameView::StyleNoteLinks()
{
    LAST_STEP("MainController.StyleNoteLinks");
    // Cleared before the test, so no positions of an earlier text remain.
    links.clear();
    if (!ui.notes)
        return;
    links = NoteLinks::Find(ui.notes->toPlainText());
    for (const NoteLinks::Link& link : std::as_const(links))
        ColourNoteRange(ui.notes, link.start, link.length, Theme::Link(), true);
}

QString GameView::NoteLinkAt(int x, int y) const
{
    if (links.isEmpty() || !ui.notes)
        return {};
    const QTextCursor cursor = ui.notes->cursorForPosition(QPoint(x, y));
    // A point past the end of a line gives the line's end: it is on no link.
    const QRect place = ui.notes->cursorRect(cursor);
    // Two pixels of slack: with the cursor's right edge at 120, x = 122 can still be on a link and
    // 123 cannot.
    if (x > place.right() + 2)
        return {};
    return NoteLinks::At(links, cursor.position());
}

bool GameView::OnNotesMouseDown(int x, int y)
{
    LAST_STEP("MainController.OnNotesMouseDown");
    const QString link = NoteLinkAt(x, y);
    if (link.isEmpty())
        return false;
    QDesktopServices::openUrl(QUrl(NoteLinks::Openable(link)));
    return true;
}

void GameView::OnNotesMouseMove(int x, int y)
{
    // Set on the viewport, the child widget that lies under the pointer in a Qt scroll area.
    if (ui.notes)
        ui.notes->viewport()->setCursor(
            NoteLinkAt(x, y).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
}
