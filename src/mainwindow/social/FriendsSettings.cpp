// The person's own social settings: loaded once from the service into the page's controls, and all
// three sent back on every change. They belong to one account: signing out or in as another forgets
// them, so one account's values are never sent for another.

#include "mainwindow/social/Friends.h"

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "appearance/LabelFit.h"
#include "core/Prefs.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/social/FriendsHost.h"
#include "mainwindow/social/SocialClient.h"

#include <QComboBox>

namespace {

// SaveSocialSettings sends this row as "nobody". ApplyOwnSettings picks the row by casting the
// visibility value to int, so the rows must stay in the order of that enum.
constexpr int kFrNobodyRow = 2;

} // namespace

bool Friends::SettingsCurrent()
{
    // The account is compared here, at the moment of use, so callers ask this method rather than
    // read settingsLoaded themselves.
    if (settingsLoaded && (!host.SignedIn() || settingsAccount != host.TwitchName()))
        settingsLoaded = false;
    return settingsLoaded;
}

void Friends::ApplyOwnSettings()
{
    // Once the controls are filled for this account, later polls leave them alone, so a reply
    // can't undo a choice the person has just made.
    if (!built || !model.me || SettingsCurrent())
        return;
    // SaveSocialSettings returns while the shell is busy, so filling the controls doesn't send the
    // values straight back to the service.
    WindowShell::BusyScope busy(host.Shell());
    ui.FrVisPop->setCurrentIndex(static_cast<int>(model.me->visibility));
    ui.FrShowGame->SetValue(model.me->showGame);
    ui.FrAllowInv->SetValue(model.me->allowInvites);
    busy.End();
    settingsLoaded = true;
    settingsAccount = host.TwitchName();
}

void Friends::OnFrVisChanged()
{
    LAST_STEP("MainController.OnFrVisChanged");
    const int row = ui.FrVisPop->currentIndex();
    // "Nobody" is not stored, so social_vis_before keeps the last visible choice: picking row 1
    // and then row 2 leaves 1 there.
    if (row >= 0 && row != kFrNobodyRow)
        Prefs::Write(QStringLiteral("social_vis_before"), QString::number(row));
    SyncChatHint();
    SaveSocialSettings();
}

void Friends::SaveSocialSettings()
{
    LAST_STEP("MainController.SaveSocialSettings");
    // Before a reply has filled the controls they don't hold this account's values, so nothing is
    // sent.
    if (host.Shell().Busy() || !SettingsCurrent())
        return;
    const int row = ui.FrVisPop->currentIndex();
    const QString visibility = row == 1 ? QStringLiteral("everyone")
        : row == kFrNobodyRow           ? QStringLiteral("nobody")
                                        : QStringLiteral("friends");
    const auto flag
        = [](const AmigaCheck* check) { return check->Value() ? QStringLiteral("1") : QStringLiteral("0"); };
    client->Act(QStringLiteral("settings"),
        {QStringLiteral("visibility"), visibility, QStringLiteral("show_game"), flag(ui.FrShowGame),
            QStringLiteral("invites"), flag(ui.FrAllowInv)});
}

void Friends::SyncChatHint()
{
    if (!built)
        return;
    ui.FrChatHint->setText(ui.FrVisPop->currentIndex() == kFrNobodyRow
            ? QStringLiteral("You are invisible: sending a message shows you online again")
            : QStringLiteral("Say something to everyone (Return sends, Tab completes a name)"));
    LabelFit::Refit(ui.FrChatHint);
}
