/*
 * Carries out the desk's requests with the program's own message functions and with Qt's desktop
 * services and menus.
 */
#include "windows/gamesettings/GameSettingsDesk.h"

#include "app/App.h"
#include "app/AskUser.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

void GameSettingsDesk::Tell(const QString& message)
{
    App::TellUser(message);
}

bool GameSettingsDesk::Ask(
    QWidget* over, const QString& message, const QString& action, const QString& cancel)
{
    return AskUser(over, message, QString(), action, cancel);
}

QString GameSettingsDesk::Open(const QString& file)
{
    // Checked first so that a missing file gets its own reason; a folder counts as missing too.
    if (!QFileInfo(file).isFile())
        return QStringLiteral("the file is not there");
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        return QStringLiteral("no program on this desktop opens it");
    return {};
}

QAction* GameSettingsDesk::Choose(QMenu& menu)
{
    return menu.exec(QCursor::pos());
}
