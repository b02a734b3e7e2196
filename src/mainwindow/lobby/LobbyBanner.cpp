/*
 * Turns the numbers of a lobby state into the banner's sentences. The functions keep no state and
 * know nothing of the window; the caller decides which text applies, and an empty idle warning
 * tells it to add nothing.
 */
#include "mainwindow/lobby/LobbyBanner.h"

#include "mainwindow/lobby/LobbyTexts.h"

namespace LobbyBanner {

QString Ordinal(int n)
{
    const int lastTwo = n % 100;
    const char* ending = "th";
    // 11, 12 and 13 keep "th", also in 111 or 212; otherwise the last digit decides, so 21 gives
    // "21st".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1:
            ending = "st";
            break;
        case 2:
            ending = "nd";
            break;
        case 3:
            ending = "rd";
            break;
        default:
            break;
        }
    }
    return QString::number(n) + QLatin1String(ending);
}

QString Countdown(double countdown, bool locked)
{
    return QStringLiteral("Starting in ") + QString::number(LobbyTexts::SecondsUp(countdown))
        + QStringLiteral("...  ")
        + (locked ? QStringLiteral("Everyone confirmed: it can't be cancelled now.")
                  : QStringLiteral("Cancel stops it for everyone."));
}

QString Queue(const LobbyQueue& queue)
{
    // Only the first place has its own wording: 1 gives "you are next." and 3 gives "3rd in line."
    const QString place
        = queue.pos == 1 ? QStringLiteral("you are next.") : Ordinal(queue.pos) + QStringLiteral(" in line.");
    QString onAir;
    if (!queue.onairTitle.isEmpty())
        onAir = QStringLiteral(" On stream: ") + queue.onairTitle + QStringLiteral(" (") + queue.onairWho
            + QStringLiteral(", ") + QString::number(queue.onairMin) + QStringLiteral(" min).");
    return QStringLiteral("Waiting for the stream: ") + place + onAir
        + QStringLiteral(" The game starts by itself on your turn.");
}

QString RunningRound(int round, bool host)
{
    return QStringLiteral("Game ") + QString::number(round)
        + QStringLiteral(" is on. When it is over, everyone comes back to this lobby")
        + (host ? QStringLiteral(" and you pick the next game.") : QStringLiteral("."));
}

QString IdleWarning(int idleLeft, int idleWarn, bool host)
{
    // A negative idleLeft gives no warning, nor does one above idleWarn. With idleWarn at 120, 121
    // gives nothing and 65 gives "1:05", the seconds padded to two digits.
    if (idleLeft < 0 || idleWarn < idleLeft)
        return {};
    return QStringLiteral("Closes in ") + QString::number(idleLeft / 60) + QLatin1Char(':')
        + QStringLiteral("%1").arg(idleLeft % 60, 2, 10, QLatin1Char('0'))
        + QStringLiteral(" unless a game starts")
        + (host ? QStringLiteral(" (anything you do here keeps it open).  ")
                : QStringLiteral(" (chatting or pressing Ready keeps it open).  "));
}

} // namespace LobbyBanner
