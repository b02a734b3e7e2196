// The invitation notice: a panel at the window's bottom right with the inviter's words, Join and
// Later. It hides 90 s after the invitation it still shows was put on it. The words and buttons lie on
// the panel, so that they follow it where the page's layout moves it.

#include "mainwindow/social/Friends.h"

#include "app/App.h"
#include "appearance/Theme.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/social/FriendsHost.h"
#include "mainwindow/social/SocialClient.h"

#include <QMainWindow>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kToastWidest = 340;
constexpr int kToastLeast = 240;

} // namespace

void Friends::MakeToast()
{
    QWidget* parent = host.Content();
    auto* panel = new Canvas(parent);
    panel->Paint = [](Canvas* canvas, QPainter& g) {
        g.fillRect(canvas->rect(), Theme::Band());
        g.setPen(QPen(Theme::Accent(), 2));
        g.drawRect(1, 1, canvas->width() - 2, canvas->height() - 2);
    };
    toastBg = panel;
    toastLabel = new QLabel(panel);
    toastLabel->setTextFormat(Qt::PlainText);
    toastLabel->setWordWrap(true);
    QFont bold = toastLabel->font();
    bold.setBold(true);
    toastLabel->setFont(bold);
    toastJoin = new QPushButton(QStringLiteral("Join"), panel);
    toastLater = new QPushButton(QStringLiteral("Later"), panel);
    for (QWidget* control : ToastParts())
        control->hide();
    connect(toastJoin, &QPushButton::clicked, this, &Friends::OnToastJoin);
    connect(toastLater, &QPushButton::clicked, this, &Friends::OnToastLater);
    host.Shell().SetControl(Ctl::ToastBg, toastBg);
}

QList<QWidget*> Friends::ToastParts() const
{
    return {toastBg, toastLabel, toastJoin, toastLater};
}

void Friends::ShowInviteToast(qint64 id, const QString& name, const QString& game, const QString& lobby)
{
    LAST_STEP("MainController.ShowInviteToast");
    if (!host.Shell().Win() || !host.Content())
        return;
    if (!toastBg)
        MakeToast();
    toastInvite = id;
    toastLobby = lobby;
    toastLabel->setText(name + QStringLiteral(" invites you to ") + game);
    LayoutToast();
    for (QWidget* control : ToastParts())
        control->show();
    toastBg->raise();
    toastBg->update();
    emit toastChanged();
    host.Shell().Later(times.toastMs, this, [this, id] {
        if (toastInvite == id)
            HideToast();
    });
}

void Friends::LayoutToast()
{
    LAST_STEP("MainController.LayoutToast");
    if (!toastBg)
        return;
    const QWidget* content = host.Content();
    const int right = content->width() - 16;
    const int bottom = content->height() - 44;
    // Over the page's last column alone, where that column is narrower than the panel: the columns
    // beside it keep their places whether it shows or not. Never narrower than its two buttons need.
    const int left = std::min(right - kToastLeast, std::max(right - kToastWidest, host.NoticeLeft()));
    const int textWidth = right - left - 24;
    // The panel grows upward when the words need more than two lines, so that they show whole. Its
    // bottom here is its place on a page without columns; a page's layout moves it to its own.
    const int words = std::max(36, toastLabel->heightForWidth(textWidth));
    toastBg->setGeometry(left, bottom - words - 50, right - left, words + 50);
    toastLabel->setGeometry(12, 10, textWidth, words);
    toastJoin->setGeometry(12, words + 14, 90, 26);
    toastLater->setGeometry(110, words + 14, 90, 26);
}

void Friends::HideToast()
{
    if (!toastBg)
        return;
    for (QWidget* control : ToastParts())
        control->hide();
    toastInvite = -1;
    emit toastChanged();
}

void Friends::OnToastJoin()
{
    const qint64 id = toastInvite;
    const QString lobby = toastLobby;
    HideToast();
    JoinInvitedLobby(id, lobby);
}

void Friends::OnToastLater()
{
    HideToast();
    host.Shell().ShowStatusHere(QStringLiteral("The invite stays on the Friends tab for a while."));
}
