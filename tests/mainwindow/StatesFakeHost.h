#pragma once

// The saved states' host for tests: a real window shell and status line, a game of the test's
// choosing, the questions in the program's own windows (answered by pressing their buttons), and a
// record of what was told and opened.

#include "app/AskUser.h"
#include "app/ChoiceWindow.h"
#include "core/LocalDB.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/states/SavedStates.h"
#include "mainwindow/states/StateLog.h"
#include "mainwindow/states/StatesHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

class StatesFakeHost : public StatesHost {
public:
    StatesFakeHost() { shell.SetStatusLabel(&status); }

    WindowShell& Shell() override { return shell; }
    CatGamePtr CurrentGame() const override { return game; }
    QSharedPointer<Catalog> Catalogue() const override { return {}; }
    bool KnownConfig(const CatGamePtr& asked, QString& text) const override
    {
        if (!asked || asked != game || gameConfig.isNull())
            return false;
        text = gameConfig;
        return true;
    }
    QString ShowName(const QString& name) override { return name; }
    void Tell(const QString& message) override { told << message; }
    bool Ask(const QString& title, const QString& message, const QString& explanation, const QString& action,
        const QString& cancel) override
    {
        asked << message;
        return AskUser(nullptr, title, message, explanation, action, cancel);
    }
    int Choose(const QString& title, const QString& heading, const QString& detail,
        const QStringList& answers) override
    {
        ChoiceWindow window;
        return window.Ask(nullptr, title, heading, detail, answers, 0);
    }
    void OpenFolder(const QString& folder) override { opened << folder; }

    // A catalogue game of that configuration file.
    void ShowGame(const QString& fileName)
    {
        auto shown = CatGamePtr::create();
        shown->FileName = fileName;
        shown->Name = QStringLiteral("Shown ") + fileName;
        game = shown;
    }

    QLabel status;
    WindowShell shell;
    CatGamePtr game;
    QString gameConfig; // the shown game's configuration text as fetched; none when null
    QStringList told;
    QStringList asked;
    QStringList opened;
};

// The entries of the states log, without their date and time.
inline QStringList StateLogLines()
{
    const QString text = QString::fromUtf8(LocalDB::ReadAll(StateLog::File(), LocalDB::kSmallFileMost));
    QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.mid(21); // after the date, the time and two blanks
    return lines;
}

// Presses, one question after another, the buttons of these captions in the program's question
// windows and message boxes as they open; "(close box)" closes the window instead. The headings seen
// are kept, and the message boxes' explanations.
class PressAnswers : public QObject {
public:
    explicit PressAnswers(QStringList captions)
        : captions(std::move(captions))
    {
        connect(&poll, &QTimer::timeout, this, [this] { Press(); });
        poll.start(10);
    }

    QStringList captions;
    QStringList headings;
    QStringList details; // of the message boxes

private:
    void Press()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || captions.isEmpty())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            headings << box->text();
            details << box->informativeText();
        } else if (qobject_cast<ChoiceWindow*>(window)) {
            headings << window->findChildren<QLabel*>().value(0)->text();
        } else {
            return;
        }
        const QString caption = captions.takeFirst();
        if (caption == QLatin1String("(close box)")) {
            window->close();
            return;
        }
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (QString(button->text()).remove(QLatin1Char('&')) == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption.toStdString();
        window->close();
    }

    QTimer poll;
};
