/*
 * Carries out what the lobby client asks of the main window: settings, sign-in state, messages,
 * the slot menu, catalogue lookups, configs and server data. The lobby calls in through its
 * abstract host and mostly gets its answer as the return value; a fetched config comes back later
 * through the lobby's ConfigArrived. Menus, check box and catalogue may be absent, and a default
 * answer is given then. The slot menu and the stream check are changed inside a busy scope of the
 * shell, so that Busy can tell such a change from a person's choice.
 */
#include "mainwindow/controller/ControllerLobbyHost.h"

#include "app/App.h"
#include "app/PlainText.h"
#include "appearance/AmigaCheck.h"
#include "catalogue/Catalog.h"
#include "core/HttpJob.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "fsuae/ConfigText.h"
#include "fsuae/GameFiles.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/sessions/SessionSeek.h"
#include "mainwindow/social/Friends.h"
#include "mainwindow/social/SocialClient.h"
#include "options/NameTags.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

ControllerLobbyHost::ControllerLobbyHost(MainController& controller)
    : c(controller)
{
}

// Defined here because the header only names SessionSeek, and the unique_ptr needs the complete
// type to delete it.
ControllerLobbyHost::~ControllerLobbyHost() = default;

QString ControllerLobbyHost::Pref(const QString& key, const QString& fallback)
{
    return Prefs::Read(key, fallback);
}

void ControllerLobbyHost::SetPref(const QString& key, const QString& value)
{
    Prefs::Write(key, value);
}

QString ControllerLobbyHost::DataFolder()
{
    return LocalDB::DataFolder();
}

QString ControllerLobbyHost::Ticket()
{
    return c.Twitch().TwitchTicket();
}

bool ControllerLobbyHost::SignedIn()
{
    return c.Twitch().TwitchSignedIn();
}

QString ControllerLobbyHost::HostVisibility()
{
    return Friends::HostVisibility();
}

void ControllerLobbyHost::SendJob(
    HttpJob& job, const QString& url, const QByteArray& body, int timeoutSeconds)
{
    // The body must already be form encoded, since it is passed on as it stands. It is set before
    // Send so that the request goes out with it.
    job.SetRequestContent(body, "application/x-www-form-urlencoded");
    job.Send("POST", url, timeoutSeconds);
}

Page ControllerLobbyHost::Mode()
{
    return c.Mode();
}

void ControllerLobbyHost::SetMode(Page page)
{
    c.SetMode(page);
}

void ControllerLobbyHost::ShowStatus(const QString& text)
{
    c.Shell().ShowCoverStatus(text);
}

void ControllerLobbyHost::ShowStatusHere(const QString& text)
{
    c.Shell().ShowStatusHere(text);
}

void ControllerLobbyHost::Tell(const QString& message)
{
    App::TellUser(message);
}

// Blocks until the person answers, but exec runs its own event loop, so timers and network replies
// are still handled and lobby state may have changed by the time it returns. Cancel, Escape and
// closing the box all give false.
bool ControllerLobbyHost::Ask(const QString& message, const QString& explanation, const QString& action)
{
    QMessageBox box(c.Shell().Win());
    box.setIcon(QMessageBox::Question);
    box.setText(message);
    box.setInformativeText(explanation);
    QPushButton* chosen = box.addButton(action, QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    PlainBox(box);
    box.exec();
    // The box owns its buttons, so the comparison has to be made while the box still exists.
    return box.clickedButton() == chosen;
}

void ControllerLobbyHost::AlertUser()
{
    c.AlertUser();
}

void ControllerLobbyHost::UpdateTagLock()
{
    c.UpdateTagLock();
}

void ControllerLobbyHost::FocusNameTag()
{
    QWidget* box = c.OptionsPanel() ? c.OptionsPanel()->Control(OptionCtl::NameTagBox) : nullptr;
    // A disabled widget cannot take the keyboard focus, so a locked box is left alone.
    if (box && box->isEnabled())
        box->setFocus();
}

bool ControllerLobbyHost::Busy()
{
    return c.Shell().Busy();
}

bool ControllerLobbyHost::EmuBusy()
{
    return c.Running().EmuBusy();
}

void ControllerLobbyHost::EnableActionButton()
{
    if (c.Ui().ActionButton)
        c.Ui().ActionButton->setEnabled(true);
}

void ControllerLobbyHost::SyncLobbyArea()
{
    c.Room().SyncLobbyArea();
    // Entering or leaving a lobby changes what friends see of the person.
    c.Social().Client().StatusMayHaveChanged();
}

void ControllerLobbyHost::ShowRoom(const LobbyView& view)
{
    c.Room().ShowView(view);
    // The caption belongs to the room. While no room is shown, the button keeps the text it
    // already has.
    if (view.roomShown && c.Ui().ActionButton)
        c.Ui().ActionButton->setText(view.actionCaption);
}

void ControllerLobbyHost::AddChatLine(const QString& line)
{
    c.Room().AddChatLine(line);
}

void ControllerLobbyHost::ClearChat()
{
    c.Room().ClearChat();
}

void ControllerLobbyHost::FillSlotMenu(const QList<LobbySeatItem>& items)
{
    QComboBox* menu = c.Ui().SlotMenu;
    if (!menu)
        return;
    // Clearing and filling a combo box emits index changes. The scope lasts to the end of the
    // method and so covers the final selection too.
    WindowShell::BusyScope busy(c.Shell());
    menu->clear();
    for (const LobbySeatItem& item : items) {
        menu->addItem(item.text, item.tag);
        // The index of the item just added; if several items are marked as selected, the last one
        // wins.
        if (item.selected)
            menu->setCurrentIndex(menu->count() - 1);
    }
    // Qt selects the first item added to an empty combo box. With two items and neither marked,
    // the menu would otherwise show the first as if it had been chosen.
    if (std::none_of(items.cbegin(), items.cend(), [](const LobbySeatItem& item) { return item.selected; }))
        menu->setCurrentIndex(-1);
}

QString ControllerLobbyHost::SlotMenuTag()
{
    QComboBox* menu = c.Ui().SlotMenu;
    // Empty when there is no menu or no selection, where SelectedSlot answers "1".
    return menu && menu->currentIndex() >= 0 ? menu->currentData().toString() : QString();
}

CatGamePtr ControllerLobbyHost::CurrentGame()
{
    return c.CurrentGame();
}

bool ControllerLobbyHost::CatalogueLoaded()
{
    return !c.Cat().isNull();
}

CatGamePtr ControllerLobbyHost::FindGame(const QString& fileName)
{
    if (!c.Cat())
        return {};
    // The first match in catalogue order is taken, ignoring case. as_const keeps the loop from
    // detaching, and so copying, the shared list.
    for (const CatGamePtr& game : std::as_const(c.Cat()->Games)) {
        if (game->FileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return game;
    }
    return {};
}

bool ControllerLobbyHost::BlockMissingGame(const CatGamePtr& game)
{
    return c.Running().BlockMissingGame(game.data());
}

void ControllerLobbyHost::ShowGame(const CatGamePtr& game)
{
    c.ShowGame(game);
}

QString ControllerLobbyHost::ShowName(const QString& name)
{
    return c.ShowName(name);
}

// The game must not be null here, nor in CachedConfig and FetchConfig: they read its fields
// without a check.
QString ControllerLobbyHost::ConfigBase(const CatGamePtr& game)
{
    return FSUAE::ConfigBase(game->FileName, game->Name);
}

bool ControllerLobbyHost::CachedConfig(const CatGamePtr& game, QString& text)
{
    const auto& texts = c.GamePageView().ConfigTexts();
    const auto it = texts.constFind(game->ConfigID);
    // text is left untouched on a miss. A stored empty text is still a hit.
    if (it == texts.cend())
        return false;
    text = *it;
    return true;
}

// Answers through ConfigArrived with the game's ConfigID on both roads: a game with a local path
// is read at once, any other is fetched over HTTP.
void ControllerLobbyHost::FetchConfig(const CatGamePtr& game)
{
    // Copied so that the callbacks do not depend on the game object, and so that the lobby can
    // match a late answer to its game.
    const qint64 id = game->ConfigID;
    if (!game->LocalPath.isEmpty()) {
        int status = 0;
        const QString text = c.Running().FetchConfig(*game, status);
        // The text is already here, but the zero timer holds it back until the event loop runs, so
        // ConfigArrived is not entered while the caller is still inside FetchConfig.
        QTimer::singleShot(
            0, &c.Lobby(), [this, id, status, text] { c.Lobby().ConfigArrived(id, status, text); });
        return;
    }
    // The member keeps the job alive after this method returns. A new fetch replaces it and lets
    // the previous job go, while the local road above leaves a running job alone.
    configJob = std::make_shared<HttpJob>();
    QObject::connect(configJob.get(), &HttpJob::ContentReceived, &c.Lobby(),
        [this, id](HttpJob*, const QString&, int status, const QByteArray& content) {
            c.Lobby().ConfigArrived(id, status, QString::fromUtf8(content));
        });
    // A failed request is reported as status 0 with an empty text, so the lobby hears of failures
    // too. Both signals are connected before Send.
    QObject::connect(configJob.get(), &HttpJob::Error, &c.Lobby(),
        [this, id](HttpJob*, const QString&) { c.Lobby().ConfigArrived(id, 0, QString()); });
    configJob->Send("GET", c.Running().ConfigUrl(*game), 15);
}

QStringList ControllerLobbyHost::MissingFiles(const QString& configText)
{
    return FSUAE::MissingFiles(configText);
}

bool ControllerLobbyHost::IsStreamerClient()
{
    return c.Twitch().IsStreamerClient();
}

int ControllerLobbyHost::GameMaxOf(const CatGamePtr& game)
{
    // 0 is also the answer while no catalogue is loaded, so it does not prove that the game lacks
    // the value.
    return c.Cat() ? int(c.Cat()->MaxOf(*game, QStringLiteral("players_max"))) : 0;
}

int ControllerLobbyHost::GameHotseatOf(const CatGamePtr& game)
{
    return c.Cat() ? int(c.Cat()->MaxOf(*game, QStringLiteral("hotseat"))) : 0;
}

int ControllerLobbyHost::LobbySeatsFor(const CatGamePtr& game)
{
    // Kept between 0 and MaxSlots, the highest seat that SeatFacts fills: -1 becomes 0, and
    // MaxSlots + 2 becomes MaxSlots.
    return qBound(0, c.Servers().LobbySeatsFor(game), LobbyClient::MaxSlots);
}

LobbySeatFacts ControllerLobbyHost::SeatFacts(const CatGamePtr& game)
{
    LobbySeatFacts facts;
    facts.namesOnly
        = Prefs::Read(QStringLiteral("seat_names_only"), QStringLiteral("0")) == QLatin1String("1");
    // Without a game only the display preference is filled in; the seats keep their defaults.
    if (!game)
        return facts;
    // Seats count from 1, so index 0 is not filled and the last index used is MaxSlots itself.
    for (int seat = 1; seat <= LobbyClient::MaxSlots; ++seat) {
        QColor colour;
        bool hasColour = false;
        facts.seatName[seat] = c.Servers().SeatLabel(game, seat, colour, hasColour);
        // The colour is stored only when the seat has one; otherwise the entry keeps its default.
        if (hasColour)
            facts.seatColour[seat] = colour;
    }
    return facts;
}

QString ControllerLobbyHost::NameTag()
{
    return Options::NameTag();
}

QString ControllerLobbyHost::LobbyDevice()
{
    return c.Pad().LobbyDevice();
}

bool ControllerLobbyHost::ControllerChosen()
{
    QComboBox* menu = c.Ui().ControllerMenu;
    return menu && menu->currentIndex() >= 0;
}

void ControllerLobbyHost::SelectSavedController()
{
    c.Pad().SelectSavedController();
}

QString ControllerLobbyHost::SelectedSlot()
{
    QComboBox* menu = c.Ui().SlotMenu;
    // No menu, no selection and an empty tag all fall back to the first slot, so the caller gets a
    // usable slot number.
    if (!menu || menu->currentIndex() < 0 || menu->currentData().toString().isEmpty())
        return QStringLiteral("1");
    return menu->currentData().toString();
}

qint64 ControllerLobbyHost::SelectedState()
{
    QComboBox* menu = c.Ui().StateMenu;
    // 0 stands for no saved state: a missing selection, data that is not a number and a negative
    // value such as -1 all end there, while 42 stays 42.
    return menu && menu->currentIndex() >= 0 ? qMax<qint64>(0, menu->currentData().toLongLong()) : 0;
}

void ControllerLobbyHost::SelectPlayers(int players)
{
    c.Servers().SelectPlayers(players);
}

QStringList ControllerLobbyHost::ServerNames()
{
    return c.Servers().ServerNames();
}

QStringList ControllerLobbyHost::ServerUrls()
{
    return c.Servers().ServerUrls();
}

void ControllerLobbyHost::CheckServerHealth(const QString& base)
{
    c.Servers().CheckServerHealth(base);
}

bool ControllerLobbyHost::HasStreamCheck()
{
    return c.Ui().StreamCheck;
}

bool ControllerLobbyHost::StreamCheck()
{
    // False for a missing box as well as an unticked one; HasStreamCheck tells the two apart.
    return c.Ui().StreamCheck && c.Ui().StreamCheck->Value();
}

void ControllerLobbyHost::SetStreamCheck(bool on)
{
    if (!c.Ui().StreamCheck)
        return;
    WindowShell::BusyScope busy(c.Shell());
    c.Ui().StreamCheck->SetValue(on);
}

bool ControllerLobbyHost::StreamCheckRecent()
{
    return c.Twitch().StreamCheckRecent();
}
