// The Friends page: showing and hiding it with the sign-in, laying it out, and the poll's replies.

#include "mainwindow/social/Friends.h"

#include "app/App.h"
#include "appearance/ControlFonts.h"
#include "appearance/LabelFit.h"
#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/social/ChatPanel.h"
#include "mainwindow/social/FriendsHost.h"
#include "mainwindow/social/SocialClient.h"

#include <QComboBox>

#include <algorithm>

Friends::Times Friends::times;

namespace {

constexpr int kFrLeastSize = 10;

} // namespace

Friends::Friends(FriendsHost& host)
    : host(host)
    , client(std::make_unique<SocialClient>(host))
    , chat(std::make_unique<ChatPanel>(*this, host, ui))
{
}

Friends::~Friends() = default;

void Friends::FrPut(QWidget* control, int left, int top, int width, int height)
{
    if (control)
        control->setGeometry(left, top, std::max(kFrLeastSize, width), std::max(kFrLeastSize, height));
}

void Friends::SyncFriendsArea()
{
    LAST_STEP("MainController.SyncFriendsArea");
    const bool shown = host.Shell().CurrentPage() == Page::Friends;
    if (shown && !built)
        BuildFriendsUI();
    if (!built)
        return;
    if (shown)
        LayoutFriends();
    const bool signedIn = host.SignedIn();
    if (!signedIn)
        settingsLoaded = false;
    for (QWidget* control : std::as_const(ui.All))
        WindowShell::SetShown(control, WantedVisible(control, shown, signedIn));
    host.ApplyBoxHiding();
    if (!shown)
        return;
    ShowMe();
    FillAvailPop();
    SyncFriendButtons();
    client->Soon();
    if (!scrollFixed)
        host.Shell().Later(times.fixScrollbarsMs, this, &Friends::FrFixScrollbars);
    host.Shell().Later(times.fixHeadersMs, this, &Friends::FrFixHeaders);
}

bool Friends::WantedVisible(const QWidget* control, bool shown, bool signedIn) const
{
    if (!shown)
        return false;
    if (control == ui.FrTitle)
        return true;
    if (control == ui.FrSignIn || control == ui.FrSignInB)
        return !signedIn;
    if (control == ui.FrChatHint)
        return signedIn && ui.FrChatBox->toPlainText().isEmpty();
    return signedIn;
}

void Friends::LayoutFriends()
{
    LAST_STEP("MainController.LayoutFriends");
    const QWidget* content = host.Content();
    if (!built || !host.Shell().Win() || !content)
        return;
    // The content's size, not the window's: the menu bar takes its share of the window's height.
    const int width = content->width();
    // The invitation notice stands in room the last column's flex box (the chat) gives up at its bottom,
    // the chat's list keeping its newest lines in sight.
    QRect notice;
    if (toastBg && toastBg->isVisible()) {
        LayoutToast();
        notice = toastBg->geometry();
    }
    const bool chatAtEnd = chat->ChatAtEnd();
    host.LayoutArea(16, 52, width - 16, content->height() - 36, notice);
    if (chatAtEnd)
        chat->ChatToEnd();
    // At least 60 high, more where the wrapped prompt needs it (large fonts), still above the button.
    const int promptWidth = std::min(640, width - 32);
    FrPut(ui.FrSignIn, 16, 112, promptWidth, std::clamp(ui.FrSignIn->heightForWidth(promptWidth), 60, 70));
    FrPut(ui.FrSignInB, 16, 182, 200, 30);
    // The hint reads whole over the entry: at the size the look gives it, smaller where the entry is
    // too narrow for it.
    LabelFit::SetLargest(ui.FrChatHint, ControlFonts::SizeFor(kChatHintPoints, Theme::FontSize()));
}

void Friends::FrFixHeaders()
{
    if (!built || host.Shell().CurrentPage() != Page::Friends)
        return;
    // The heading, hidden for a moment, gives the list a row more: the chat stays at its newest line.
    const bool chatAtEnd = chat->ChatAtEnd();
    ui.FrChatList->SetHasHeading(false);
    ui.FrChatList->SetHasHeading(true);
    ui.FrChatList->SetHeading(0, QStringLiteral("Time"));
    ui.FrChatList->SetHeading(1, QStringLiteral("Player"));
    ui.FrChatList->SetHeading(2, QStringLiteral("Message"));
    if (chatAtEnd)
        chat->ChatToEnd();
    ui.FrAvailList->SetHasHeading(false);
    ui.FrAvailList->SetHasHeading(true);
    ui.FrAvailList->SetHeading(0, QStringLiteral("Available to play"));
}

void Friends::FrFixScrollbars()
{
    if (!built || host.Shell().CurrentPage() != Page::Friends)
        return;
    scrollFixed = true;
    for (ListBox* list : {ui.FrList.data(), ui.FrReqList.data(), ui.FrBlockList.data(), ui.FrChatList.data(),
             ui.FrAvailList.data()}) {
        list->SetScrollBarVisible(false);
        list->SetScrollBarVisible(true);
        if (!host.KeepScrollBar(list))
            list->SetScrollBarVisible(false);
    }
    if (ui.FrChatList->RowCount() > 0)
        chat->ChatToEnd();
}

QString Friends::HostVisibility()
{
    LAST_STEP("MainController.HostVisibility");
    // Known without regard to letter case and given back as stored; its readers compare the same way.
    const QString visibility = Prefs::Read(QStringLiteral("host_visibility"), QStringLiteral("public"));
    if (visibility.compare(QLatin1String("friends"), Qt::CaseInsensitive) == 0
        || visibility.compare(QLatin1String("invite"), Qt::CaseInsensitive) == 0)
        return visibility;
    return QStringLiteral("public");
}

void Friends::OnHostVisChanged()
{
    LAST_STEP("MainController.OnHostVisChanged");
    QComboBox* pop = host.HostVisPop();
    if (!pop || host.Shell().Busy() || pop->currentIndex() < 0)
        return;
    const QStringList values{QStringLiteral("public"), QStringLiteral("friends"), QStringLiteral("invite")};
    QString value = values.at(std::min<int>(pop->currentIndex(), values.size() - 1));
    if (value != values.first() && !host.SignedIn()) {
        host.Tell(
            QStringLiteral("Friends only and invite only games need your Twitch sign-in (Friends tab)."));
        WindowShell::BusyScope busy(host.Shell());
        pop->setCurrentIndex(0);
        busy.End();
        // The lobby being hosted keeps what it had: a refused change must not open it to everyone.
        Prefs::Write(QStringLiteral("host_visibility"), values.first());
        return;
    }
    Prefs::Write(QStringLiteral("host_visibility"), value);
    host.PostLobbyVisibility(value);
}
