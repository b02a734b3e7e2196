#pragma once

// The game page beside the result list: the shown game's facts, its notes with the notes drawn from
// its configuration and clickable web links, its pictures with "<" / ">" and the counter, and the big
// picture over the whole window. It owns the page's picture state, the cache of configuration texts
// and the notes downloads; every answer that arrives later is dropped when its game is no longer
// the one shown. User-interface thread only; background failures leave the element empty, silently.

#include "catalogue/CatGame.h"
#include "mainwindow/gamepage/NoteLinks.h"
#include "mainwindow/pictures/PictureSet.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

class Canvas;
class GameViewHost;
class HttpJob;
class ImageLoader;
class QKeyEvent;
class QLabel;
class QPainter;
class QPushButton;
class QTextEdit;
class QWidget;

class GameView : public QObject {
    Q_OBJECT
public:
    // The page's controls, made by the window's builder.
    struct Controls {
        Canvas* shot = nullptr;
        QPushButton* prev = nullptr;
        QPushButton* next = nullptr;
        QLabel* counter = nullptr;
        QTextEdit* facts = nullptr;
        QTextEdit* notes = nullptr;
    };

    explicit GameView(GameViewHost& host);
    ~GameView() override;

    // Takes the controls and attaches the page's handlers to them.
    void Attach(const Controls& controls);
    // Makes the big picture overlay (hidden) as the top-most child of the window content.
    QWidget* CreateBigPicture();

    // Shows the game on the page; the game is never null.
    void ShowGame(const CatGamePtr& game);
    // Puts the shown game's facts in the facts area again, for a changed play count.
    void ShowFacts();
    // True when the page shows this game and has pictures of it.
    bool ShowsWithPictures(const CatGamePtr& game) const;

    // The configuration texts fetched so far, by configuration id.
    const QHash<qint64, QString>& ConfigTexts() const { return configTexts; }
    // True while a configuration text is being downloaded for the notes.
    bool NotesPending() const { return !noteJobs.isEmpty(); }
    // Writes the notes area anew for the game from its configuration text (when it is the one shown).
    void AddConfigNotes(const CatGamePtr& game, const QString& text);
    // A game's configuration text fetched elsewhere (for a start): it gives the notes a download that
    // failed did not give.
    void TakeConfigText(const CatGamePtr& game, const QString& text);
    // Finds and styles the links of the notes area's text; every writer of that text calls it after.
    void StyleNoteLinks();

    // Pictures.
    void UpdateShotNav();
    void StepPicture(int delta);
    void OnShotPaint(Canvas* canvas, QPainter& g);
    bool OnShotMouseDown(Canvas* canvas, int x, int y);
    // A picture of the page has arrived: picture `number`, asked for in generation `stamp`, found at
    // `foundUrl` (a null picture when none was found). Dropped unless the stamp is the page's generation.
    void PlacePicture(qint64 number, qint64 stamp, const QString& foundUrl, const QImage& picture);
    const PictureSet& Pictures() const { return pics; }
    CatGamePtr PanelGame() const { return panelGame; }
    QString ResolvedBase() const { return resolvedBase; }
    qint64 Generation() const { return generation; }

    // The big picture.
    void ShowBigPicture();
    void HideBigPicture();
    bool BigPictureOpen() const;
    // The window's closing request: closes only the big picture when it is open and the program is
    // not quitting; true when it did.
    bool CloseOverlay(bool quitting);

    // Notes links.
    bool OnNotesMouseDown(int x, int y);
    void OnNotesMouseMove(int x, int y);
    QString NoteLinkAt(int x, int y) const;
    const QList<NoteLinks::Link>& Links() const { return links; }

    // The most configuration texts kept; more empties the cache when the next one comes.
    static constexpr int kConfigCacheLimit = 300;
    // The most characters of configuration texts kept; a text that would pass it empties the cache first.
    static qsizetype configCacheChars;
    // The seconds a notes download may take.
    static int notesTimeoutSeconds;

signals:
    // The configuration text of the shown game arrived from the web.
    void ConfigTextArrived(const CatGamePtr& game);

private:
    void AskConfigNotes(const CatGamePtr& game);
    void OnConfigNotes(HttpJob* job, int status, const QByteArray& body);
    void OnConfigNotesError(HttpJob* job);
    void KeepConfigText(qint64 configId, const QString& text);
    void ConfigTextCame(const CatGamePtr& game, const QString& text);
    void LoadPicture(qint64 number);
    void LoadOwnPictures(const CatGamePtr& game);
    void StartPictureLoad(const QStringList& urls, qint64 number);
    void PictureLoaded(ImageLoader* loader, const QImage& picture);
    void OnBigPicPaint(Canvas* canvas, QPainter& g);
    bool OnBigPicMouseDown(Canvas* canvas, int x, int y);
    bool OnBigPicKey(QKeyEvent* event);
    void RepaintShot();

    GameViewHost& host;
    Controls ui;
    QPointer<Canvas> bigPic;
    PictureSet pics;
    qint64 generation = 0;
    QString resolvedBase;
    int shotLeft = 0; // where the last painted picture lay in the picture area
    int shotRight = 0;
    CatGamePtr panelGame;
    QHash<qint64, QString> configTexts;
    qsizetype configChars = 0; // the characters of configTexts
    QHash<HttpJob*, std::pair<std::shared_ptr<HttpJob>, CatGamePtr>> noteJobs;
    QList<NoteLinks::Link> links;
    QHash<ImageLoader*, std::shared_ptr<ImageLoader>> loaders; // the page's running picture downloads
};
