/*
 * Gives the page's code one place to reach its controls, by name or all together. Each pointer is
 * null until the page is built, and turns null again by itself if Qt deletes the control. The
 * window's content owns the controls as their parent, so nothing here deletes them.
 */
#pragma once

// The controls of the Friends page, made once on its first showing and never replaced.

#include <QList>
#include <QPointer>

class AmigaCheck;
class ListBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;

// Code that can run before the first showing must test the page's built flag or the pointer
// itself, as SyncFriendButtons and FillAvailPop do.
struct FriendsControls {
    QPointer<QLabel> FrTitle;
    QPointer<QLabel> FrMe;
    QPointer<QLineEdit> FrAddBox;
    QPointer<QPushButton> FrAddB;
    QPointer<ListBox> FrList;
    QPointer<QPushButton> FrJoinB;
    QPointer<QPushButton> FrInviteB;
    QPointer<QPushButton> FrUnfriendB;
    QPointer<QPushButton> FrBlockB;
    QPointer<QLabel> FrReqTitle;
    QPointer<ListBox> FrReqList;
    QPointer<QPushButton> FrAcceptB;
    QPointer<QPushButton> FrDeclineB;
    QPointer<QPushButton> FrReqBlockB;
    QPointer<QLabel> FrStatusTitle;
    QPointer<QLabel> FrVisLabel;
    QPointer<QComboBox> FrVisPop;
    QPointer<AmigaCheck> FrShowGame;
    QPointer<AmigaCheck> FrAllowInv;
    QPointer<AmigaCheck> FrAvailCheck;
    QPointer<QComboBox> FrAvailPop;
    QPointer<QLabel> FrBlockTitle;
    QPointer<ListBox> FrBlockList;
    QPointer<QPushButton> FrUnblockB;
    QPointer<QLabel> FrChatTitle;
    QPointer<ListBox> FrChatList;
    QPointer<ListBox> FrAvailList;
    QPointer<QTextEdit> FrChatBox;
    QPointer<QLabel> FrChatHint;
    QPointer<QPushButton> FrChatSend;
    QPointer<QPushButton> FrChatAddB;
    QPointer<QPushButton> FrChatMuteB;
    QPointer<QPushButton> FrChatBlockB;
    QPointer<QPushButton> FrChatReportB;
    QPointer<QLabel> FrSignIn;
    QPointer<QPushButton> FrSignInB;
    // Every control above, in the order made.
    QList<QPointer<QWidget>> All;
};
