/*
 * Stands in for the window in controller tests and makes the text of a pad listing. A test sets
 * the answer fields first, runs the code under test, then reads the recording fields. Messages,
 * posts and opened pads or layouts gather one entry per call, in call order, while runLines and
 * askedDetail keep the last call's value. The inLobby flag steers both InLobby and LobbyState, so
 * the two cannot disagree.
 */
#pragma once

// A controller-menu host for tests: records what the menus ask of the window and answers from
// plain fields.

#include "catalogue/Catalog.h"
#include "mainwindow/controllers/PadHost.h"

#include <QStringList>

#include <nlohmann/json.hpp>

// What the fake device helper prints for these pads.
inline QByteArray PadListing(const QStringList& names)
{
    // Pads differ by name alone, and no names give an empty listing.
    QByteArray listing;
    for (const QString& name : names)
        listing += "J: " + name.toUtf8() + "\nButtons: 10 Hats: 1 Axes: 4 Balls: 0 GUID: 0300\n";
    return listing;
}

class PadFakeHost : public PadHost {
public:
    QString configText;
    bool emuBusy = false;
    QStringList told;
    bool inLobby = false;
    Page lobbyTab = Page::Join;
    nlohmann::json lobbyState;
    QList<QList<std::pair<QString, QString>>> posts;
    // Both an answer and a record: opening and closing the local setup switch it.
    bool localOpen = false;
    QStringList setupDone;
    QStringList mapped; // pads the mapping window was opened for
    bool mappingSaved = false;
    QString padKeysAnswer;
    QString layoutAnswer;
    QStringList layoutsOpened;
    bool askAnswer = true;
    QString askedDetail; // the explanation of the last question
    QString nameTag = QStringLiteral("ABC");

    QString CurrentConfigText() const override { return configText; }
    bool EmuBusy() const override { return emuBusy; }
    void Tell(const QString& message) override { told.append(message); }
    bool InLobby() const override { return inLobby; }
    Page LobbyTab() const override { return lobbyTab; }
    // The pointer leads into this object, so later edits of lobbyState show through it.
    const nlohmann::json* LobbyState() const override { return inLobby ? &lobbyState : nullptr; }
    void LobbyPost(const QString&, const QList<std::pair<QString, QString>>& pairs) override
    {
        posts.append(pairs);
    }
    bool LocalOpen() const override { return localOpen; }
    void OpenLocalSetup() override { localOpen = true; }
    void CloseLocalSetup() override { localOpen = false; }
    // Null until a test sets it.
    QSharedPointer<Catalog> catalogue;
    int configStatus = 200;
    QString config;
    bool runOK = true;
    QStringList runLines; // the extra lines of the last start

    QSharedPointer<Catalog> Catalogue() const override { return catalogue; }
    QString FetchConfig(const CatGame&, int& status) override
    {
        // Status and text are separate fields, so a test can pair a failing status with any text.
        status = configStatus;
        return config;
    }
    bool RunGame(const CatGame&, const QString&, QStringList& lines) override
    {
        // Recorded before the answer, so a refused start leaves its lines too.
        runLines = lines;
        return runOK;
    }
    bool Ask(const QString&, const QString&, const QString& detail, const QString&) override
    {
        askedDetail = detail;
        return askAnswer;
    }
    void ShowProgress(const QString&, int, int) override { }
    void HideProgress() override { }
    QString NameTag() const override { return nameTag; }
    QString TwitchLogin() const override { return {}; }
    void SetupDone(const QString& word) override { setupDone.append(word); }
    bool EditPadMapping(const QString& pad) override
    {
        // The pad is noted even when the answer says nothing was saved.
        mapped.append(pad);
        return mappingSaved;
    }
    QString EditPadKeys(const QStringList&, const QString&, const QString&) override { return padKeysAnswer; }
    QString EditKeyLayout(const QString& layout) override
    {
        layoutsOpened.append(layout);
        return layoutAnswer;
    }
};
