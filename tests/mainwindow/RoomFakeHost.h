/*
 * Lets a test steer and observe code that talks to a RoomHost without opening the real window.
 * Questions are answered from public fields set beforehand, and calls that would act on the window
 * leave a count, a flag or a list entry to read afterwards. Some fields work both ways: SetPref
 * fills what Pref reads, and ShowGame replaces what CurrentGame returns. Dialogs return at once
 * with a prepared answer. A few answers are fixed in the code, so a test that needs them to vary
 * has to extend the class.
 */
#pragma once

// A room host that answers from plain data and records what the lobby room and the local players
// setup asked, for their tests: a plain widget stands for the window's content.

#include "mainwindow/lobbyroom/LocalPlayers.h"
#include "mainwindow/lobbyroom/RoomHost.h"

#include <QHash>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <optional>

class RoomFakeHost : public RoomHost {
public:
    // A game is in place from the start, so CurrentGame is not null until a test changes it. Its
    // file name ends in the seven characters that ConfigBase cuts off.
    RoomFakeHost()
    {
        content.resize(1200, 760);
        action = new QPushButton(QStringLiteral("Host game"), &content);
        // In the 1200 by 760 content this ends at x 900 + 284 = 1184, in the row below the list
        // area, which reaches down to 160 + 520 = 680.
        action->setGeometry(900, 698, 284, 32);
        game = CatGamePtr::create();
        game->ConfigID = 7;
        game->Name = QStringLiteral("Speedball 2");
        game->FileName = QStringLiteral("Speedball 2 (ECS).fs-uae");
        game->Folder = QStringLiteral("multi/");
    }

    QWidget* Content() override { return &content; }
    QRect SessionListRect() override { return listRect; }
    Page Mode() override { return mode; }
    // The parameter hides the field of the same name, so this-> is needed for the field to be set.
    void CoverListArea(bool covered) override { this->covered = covered; }
    void CheckFAway() override { ++fAwayChecks; }
    void ThemeNewControls() override { ++themed; }
    void SetRole(QWidget*, const QString&) override { }
    // It ends at 1064 + 120 = 1184, the same right edge as the action button, so the two overlap
    // unless the code under test narrows or moves the other.
    void PlaceBackButton(QPushButton* button) override { button->setGeometry(1064, 698, 120, 32); }
    QPushButton* ActionButton() override { return action; }
    void ShowStatus(const QString& text) override { status.append(text); }
    void SyncStreamCheck(bool memberNotHost) override { streamDisabled = memberNotHost; }
    bool WindowCovered() override { return splash; }
    std::optional<bool> ServerAnswered(const QString& base) override
    {
        // There are three results: an address missing from the table gives no value, which differs
        // from an entry that says false.
        const auto mark = answered.constFind(base);
        return mark == answered.constEnd() ? std::nullopt : std::optional<bool>(*mark);
    }
    void ApplyPage() override { ++pagesApplied; }
    void RefreshControllerMenu() override { }

    QString Pref(const QString& key, const QString& fallback) override { return prefs.value(key, fallback); }
    void SetPref(const QString& key, const QString& value) override { prefs.insert(key, value); }

    void Tell(const QString& message) override { told.append(message); }
    bool Ask(const QString& message, const QString& explanation, const QString&) override
    {
        asked.append(message);
        explanations.append(explanation);
        // Runs while the question counts as open, so a test can change the state under the caller.
        // The answer is read afterwards, so the callback may change that too.
        if (duringQuestion)
            duringQuestion();
        return answer;
    }
    int Choose(const QString& title, const QString& heading, const QString&, const QStringList& choices,
        int preselected, const QSet<int>& disabled) override
    {
        chooseTitles.append(title + QStringLiteral(" | ") + heading);
        lastChoices = choices;
        lastPreselected = preselected;
        lastDisabled = disabled;
        // The request is recorded before the callback runs. With no callback set the result is -1,
        // which is no index into the choices.
        return choose ? choose(choices) : -1;
    }
    void InviteOnlineFriend() override { ++friendInvites; }
    bool AskText(const QString&, const QString&, const QString&, const QString& initial, int maxLength,
        QString& text) override
    {
        // The initial text and the limit are recorded even when the dialog is cancelled. The limit
        // is not applied to the typed text.
        textInitials.append(initial);
        textLimit = maxLength;
        if (!typed)
            return false;
        // Reached only when a text was set, and an empty one counts too. On cancel the caller's
        // string keeps what it had.
        text = *typed;
        return true;
    }

    CatGamePtr CurrentGame() override { return game; }
    void ShowGame(const CatGamePtr& shown) override
    {
        game = shown;
        shownGames.append(shown);
    }
    void ShowUnlistedGame(const QString& name) override { unlistedGame = name; }
    bool LocalOnlyRefused(const CatGamePtr&) override { return false; }
    bool BlockAdultBroadcast(const CatGamePtr&) override { return false; }
    bool BlockMissingGame(const CatGamePtr&) override { return false; }
    // Cuts seven characters, the length of ".fs-uae": "Speedball 2 (ECS).fs-uae" becomes
    // "Speedball 2 (ECS)". The file name must be at least that long and the game not null.
    QString ConfigBase(const CatGamePtr& g) override { return g->FileName.chopped(7); }
    QString ShowName(const QString& name) override { return name; }
    int LobbySeatsFor(const CatGamePtr&) override { return 4; }
    qint64 SelectedState() override { return 0; }
    QString GameConfig(const CatGamePtr& g) override
    {
        // Counts a fetch also when no configuration is set for the game and the result is empty,
        // so tests can check how often the caller asks.
        ++configFetches;
        return configs.value(g->ConfigID);
    }
    bool CatalogueLoaded() override { return true; }
    // Two players unless the test sets another number for the config id. The lobby seats are a
    // fixed 4, whatever is set here.
    qint64 PlayersMax(const CatGamePtr& g) override { return playersMax.value(g->ConfigID, 2); }
    qint64 HotseatOf(const CatGamePtr&) override { return 0; }
    QString SlotText(const CatGamePtr&, int seat) override { return QStringLiteral("Player %1").arg(seat); }
    // Only seat 1 has a colour. The others get an invalid QColor, which callers can tell apart
    // with isValid.
    QColor SeatColour(const CatGamePtr&, int seat) override { return seat == 1 ? seatOne : QColor(); }

    QString NameTag() override { return QStringLiteral("ABC"); }
    bool MouseMenu() override { return mice; }
    QString SelectedController() override { return controller; }
    QString SelectedMouse() override { return QStringLiteral("mouse"); }
    QStringList LocalPads() override { return pads; }
    QStringList LocalMice() override { return mouseList; }

    // Parent of the action button, which is deleted together with it, so that pointer must not be
    // used once the host is gone.
    QWidget content;
    QPushButton* action = nullptr;
    QRect listRect{292, 160, 700, 520};
    Page mode = Page::Host;
    bool covered = false;
    int fAwayChecks = 0;
    int themed = 0;
    QStringList status;
    bool streamDisabled = false;
    bool splash = false;
    int pagesApplied = 0;
    QHash<QString, QString> prefs;
    QHash<QString, bool> answered; // the game servers' health by base address
    QStringList told;
    QStringList asked;
    QStringList explanations;
    bool answer = true;
    std::function<void()> duringQuestion;
    // Gets the offered choices and returns the index to pick, so a test can find an entry by its
    // text.
    std::function<int(const QStringList&)> choose;
    QStringList chooseTitles;
    QStringList lastChoices;
    int lastPreselected = -1;
    QSet<int> lastDisabled;
    // No value means the text dialog is cancelled, which is the default.
    std::optional<QString> typed;
    QStringList textInitials;
    int textLimit = 0;
    int friendInvites = 0;
    CatGamePtr game;
    QList<CatGamePtr> shownGames;
    QString unlistedGame;
    QHash<qint64, QString> configs;
    QHash<qint64, qint64> playersMax;
    int configFetches = 0;
    QColor seatOne{200, 30, 30};
    bool mice = false;
    QString controller = QStringLiteral("Pad 1");
    QStringList pads{QStringLiteral("Pad 1"), QStringLiteral("Pad 2"), QStringLiteral("Keyboard")};
    QStringList mouseList{QStringLiteral("mouse"), QStringLiteral("Logi")};
};
