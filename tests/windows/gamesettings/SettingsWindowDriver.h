/*
 * Lets a test work the real settings window without a message box, menu or editor ever stopping
 * the run. A test opens the window, queues the desk's replies, sends mouse events through the
 * driver, then reads the desk's records and the window's state. Replies are taken from the front,
 * one for each question or menu, so they must be queued before the press that needs them. Test and
 * window share one desk, so the queues can be refilled between steps.
 */
#pragma once

// A desk that answers the settings window from plain data and records what it was asked, and a driver
// that works the window's controls as a person would.

#include "windows/gamesettings/GameSettingsDesk.h"
#include "windows/gamesettings/GameSettingsWindow.h"
#include "windows/gamesettings/PadCanvas.h"

#include "fsuae/GameSettingsGeometry.h"
#include "fsuae/GameSettingsTables.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

class FakeDesk : public GameSettingsDesk {
public:
    // Kept in call order and not cleared here: a test that looks again after a second question
    // finds two entries, not one.
    QStringList told, asked, opened;
    QList<bool> answers; // the answers to the next questions; "Don't save" when none is left
    QStringList choices; // the tags the next menus are answered with; dismissed when none is left
    QString refusal; // why opening a file fails; empty: it opens

    void Tell(const QString& message) override { told.append(message); }
    bool Ask(QWidget*, const QString& message, const QString&, const QString&) override
    {
        asked.append(message);
        // The empty check must come first, as takeFirst needs an entry. With {true} queued, the
        // first question gets yes and the next one no.
        return !answers.isEmpty() && answers.takeFirst();
    }
    QString Open(const QString& file) override
    {
        opened.append(file);
        return refusal;
    }
    // An empty queue counts as a menu dismissed. A queued tag that has no item, or a disabled one,
    // fails the test instead, so a mistyped tag can't pass for a dismissal; the tag is used up
    // either way.
    QAction* Choose(QMenu& menu) override
    {
        if (choices.isEmpty())
            return nullptr;
        const QString tag = choices.takeFirst();
        QAction* found = Find(menu, tag);
        EXPECT_NE(found, nullptr) << "no item " << tag.toStdString();
        if (found && !found->isEnabled()) {
            ADD_FAILURE() << "item disabled: " << tag.toStdString();
            return nullptr;
        }
        return found;
    }

    // Searches depth first and returns the first match. An item that opens a submenu is searched,
    // not matched itself. The isValid check matters for the empty tag: an item without data also
    // reads as "", and would otherwise be taken for the item whose tag really is empty.
    static QAction* Find(const QMenu& menu, const QString& tag)
    {
        for (QAction* item : menu.actions()) {
            if (item->menu()) {
                if (QAction* inner = Find(*item->menu(), tag))
                    return inner;
            } else if (item->data().isValid() && item->data().toString() == tag) {
                return item;
            }
        }
        return nullptr;
    }
};

class SettingsDriver {
public:
    explicit SettingsDriver(std::shared_ptr<FakeDesk> given = std::make_shared<FakeDesk>())
        : desk(std::move(given))
        , window(nullptr, desk)
    {
    }

    // An empty base stands for every game. The shown name differs from the base ("Quest" gives
    // "Shown Quest"), so a test can tell which of the two a text uses.
    void Open(const QString& base, const QString& source = QString())
    {
        window.Start(base, QStringLiteral("Shown ") + base, source);
        window.show();
    }

    QPushButton* Button(const QString& caption) const
    {
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->text() == caption)
                return button;
        }
        ADD_FAILURE() << "no button " << caption.toStdString();
        return nullptr;
    }
    void Press(const QString& caption) const { QTest::mouseClick(Button(caption), Qt::LeftButton); }
    PadCanvas* Canvas() const { return window.findChild<PadCanvas*>(); }
    // Opens the window on its pad page; its pad picture.
    PadCanvas* OpenPad(const QString& base)
    {
        Open(base);
        Press(QStringLiteral("Controller buttons"));
        return Canvas();
    }
    QTreeWidget* List() const { return window.findChild<QTreeWidget*>(QStringLiteral("OptList")); }

    QList<GameSettings::Row> Rows() const
    {
        QList<GameSettings::Row> rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            rows.append({List()->topLevelItem(i)->text(0), List()->topLevelItem(i)->text(1)});
        return rows;
    }
    // Goes through the line box and its Add button, so the window's own checks on a line run too.
    void Type(const QString& line) const
    {
        window.findChild<QLineEdit*>(QStringLiteral("LineBox"))->setText(line);
        Press(QStringLiteral("Add"));
    }

    // A point inside the target's box.
    static QPoint At(int target) { return GameSettings::FieldCorner(target) + QPoint(100, 12); }
    static int T(const char* name) { return GameSettings::TargetIndex(QString::fromLatin1(name)); }

    // Sent straight to the canvas with no button held, so it is handled before the call returns
    // and the real pointer stays where it is.
    void Hover(const QPoint& at) const
    {
        QMouseEvent move(
            QEvent::MouseMove, at, Canvas()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Canvas(), &move);
    }
    void Click(const QPoint& at, Qt::MouseButton button = Qt::LeftButton) const
    {
        Hover(at);
        QTest::mousePress(Canvas(), button, {}, at);
        QTest::mouseRelease(Canvas(), button, {}, at);
    }
    // The moves carry the left button as held, unlike those of Hover. From (0, 0) to (100, 40) the
    // canvas sees a press, moves at (50, 20) and (100, 40), then the release.
    void Drag(const QPoint& from, const QPoint& to) const
    {
        QTest::mousePress(Canvas(), Qt::LeftButton, {}, from);
        const QPoint middle = (from + to) / 2;
        for (const QPoint& at : {middle, to}) {
            QMouseEvent move(QEvent::MouseMove, at, Canvas()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                Qt::NoModifier);
            QApplication::sendEvent(Canvas(), &move);
        }
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, to);
    }

    // Must stay declared before the window: members are built in this order, and the window is
    // given this one because the constructor's argument has been moved from by then.
    std::shared_ptr<FakeDesk> desk;
    GameSettingsWindow window;
};
