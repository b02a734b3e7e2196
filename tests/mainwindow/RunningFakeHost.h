/*
 * Gives the code that starts and stops games a window to talk to, with no dialog, folder or score
 * transfer behind it. Tests set the fields for mode, game, controller and answers, run the code
 * and then read the lists of what it said and asked. StatusText returns the newest entry of the
 * recorded statuses, so code that reads its own message back sees what it wrote.
 */
#pragma once

// The main window as the running games see it, answered from plain fields: what it was told and
// asked is recorded, and the start and stop buttons are plain widgets in a window of their own.

#include "catalogue/Catalog.h"
#include "mainwindow/running/RunHost.h"

#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <optional>

class RunningFakeHost : public RunHost {
public:
    RunningFakeHost()
    {
        window.resize(400, 100);
        start = new QPushButton(QStringLiteral("Start game"), &window);
        start->setGeometry(10, 10, 200, 32);
        stop = new QWidget(&window);
        stop->setGeometry(0, 0, 5, 5);
        // Hidden explicitly, so it stays hidden even if a test shows the window, until the code
        // under test shows it.
        stop->hide();
    }

    Page Mode() const override { return mode; }
    CatGamePtr CurrentGame() const override { return game; }
    QSharedPointer<Catalog> Catalogue() const override { return cat; }
    QString ShowName(const QString& name) override { return name; }
    QString SelectedController() override { return controller; }
    QString SelectedMouse() override { return QStringLiteral("mouse"); }
    QString SelectedSlot() override { return slot; }
    qint64 SelectedState() override { return 0; }
    QString NameTag() override { return QStringLiteral("AB1"); }
    QString TwitchName() override { return QString(); }
    bool IsStreamerClient() override { return streamer; }
    void ShowStatus(const QString& text) override { statuses.append(text); }
    QString StatusText() const override { return LastStatus(); }
    void Tell(const QString& message) override { told.append(message); }
    bool Ask(const QString& message, const QString& explanation, const QString& action,
        const QString& cancel) override
    {
        // The four texts become one entry, so a single comparison covers them all, in the order
        // message, explanation, action, cancel.
        asked.append(message + QStringLiteral("|") + explanation + QStringLiteral("|") + action
            + QStringLiteral("|") + cancel);
        return answer;
    }
    void OpenFolder(const QString& folder) override { opened.append(folder); }
    QWidget* StartButton() const override { return start; }
    QWidget* StopButton() const override { return stop; }
    void PlayStarted(const CatGame& started) override { plays.append(started.Name); }
    void WritePlayerFile(const QString& name) override { syncCalls.append("players " + name); }
    void DownloadScoreFiles(const QString& name, const QString&, bool network) override
    {
        // The entry reads "download" and the name, with " network" added for a network game.
        // Downloads, uploads and player files share one list, which keeps their order across the
        // three kinds.
        syncCalls.append("download " + name + (network ? " network" : ""));
    }
    void UploadScoreFiles(const QString& name, const QString&, bool network) override
    {
        syncCalls.append("upload " + name + (network ? " network" : ""));
    }
    void EnsureOptions() override { }
    bool LocalSetupLines(QStringList& lines, bool& nobody) override
    {
        // Set before the early return, so the caller learns it even when there are no lines to
        // give and the result is false.
        nobody = setupNobody;
        if (!setupLines)
            return false;
        // An empty list that was set still counts as a setup and returns true. Only an unset one
        // returns false, leaving the caller's lines as they were.
        lines = *setupLines;
        return true;
    }
    void CloseLocalSetup() override { ++setupsClosed; }

    // With nothing recorded the index is -1, for which value() returns an empty string instead of
    // failing.
    QString LastStatus() const { return statuses.value(statuses.size() - 1); }

    Page mode = Page::Play;
    CatGamePtr game;
    QSharedPointer<Catalog> cat;
    QString controller = QStringLiteral("Pad");
    QString slot = QStringLiteral("1");
    bool streamer = false;
    bool answer = true;
    QStringList statuses;
    QStringList told;
    QStringList asked;
    QStringList opened;
    QStringList plays;
    QStringList syncCalls; // the score and player file steps asked, in order
    // The local players setup: its port lines while it applies, and how often it was closed.
    std::optional<QStringList> setupLines;
    bool setupNobody = false;
    int setupsClosed = 0;
    // Owns both buttons as their parent, so they go when the host does.
    QWidget window;
    QPushButton* start = nullptr;
    QWidget* stop = nullptr;
};
