// The chat entry: Return sends, Tab completes a name (again to cycle), the text stays on one line,
// and writing while invisible shows the person online again.

#include "mainwindow/social/ChatPanel.h"

#include "core/Prefs.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/social/Friends.h"
#include "mainwindow/social/FriendsHost.h"
#include "mainwindow/social/SocialClient.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QTextEdit>
#include <QTreeWidgetItem>

namespace {

// OnFrChatSend leaves this row before it posts. The index it restores is clamped to 0 or 1, so it
// cannot land here again.
constexpr int kNobodyRow = 2;

} // namespace

// True makes eventFilter swallow the key, so Return adds no line break and Tab no tab character.
// Each key other than Tab empties tab.names, which ends the cycling through names.
bool ChatPanel::OnEntryKey(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        tab.names.clear();
        OnFrChatSend();
        return true;
    }
    if (key == Qt::Key_Tab) {
        ChatTabComplete();
        return true;
    }
    tab.names.clear();
    return false;
}

void ChatPanel::OnFrChatSend()
{
    QTextEdit* box = ui.FrChatBox;
    const QString text = box->toPlainText().trimmed();
    if (text.isEmpty())
        return;
    // Without a ticket nothing can be posted: the message stays in the entry to send later.
    if (!page.Client().TicketOK()) {
        host.Shell().ShowStatus(QStringLiteral("Sign in with Twitch first (Friends tab)."));
        return;
    }
    // The text was copied above; clearing fires textChanged, and OnFrChatTyped then brings the
    // hint back.
    box->clear();
    QComboBox* visibility = ui.FrVisPop;
    if (visibility->currentIndex() == kNobodyRow) {
        const double before
            = Prefs::Read(QStringLiteral("social_vis_before"), QStringLiteral("0")).toDouble();
        // A stored "5" gives row 1; "-1" or text that is no number gives row 0.
        visibility->setCurrentIndex(int(std::clamp(before, 0.0, 1.0)));
        host.Shell().ShowStatus(QStringLiteral("You wrote in the chat, so you show as online again (")
            + visibility->currentText() + QStringLiteral(")."));
    }
    page.Client().Act(QStringLiteral("chat"), {QStringLiteral("text"), text});
}

// Serves both Tab completion and the spelling check's list of people. A sender with several
// messages is listed once for each; text and caret are left for ChatTabComplete to fill.
Chat::TabInputs ChatPanel::NameInputs() const
{
    Chat::TabInputs in;
    for (const Chat::Message& message : model.Messages())
        in.chatNames.append(message.name);
    for (int row = 0; row < ui.FrList->topLevelItemCount(); ++row)
        in.friendRows.append(ui.FrList->topLevelItem(row)->text(0));
    in.ownLogin = host.TwitchLogin();
    return in;
}

void ChatPanel::ChatTabComplete()
{
    QTextEdit* box = ui.FrChatBox;
    Chat::TabInputs in = NameInputs();
    in.text = box->toPlainText();
    in.caret = box->textCursor().selectionStart();
    const std::optional<Chat::TabResult> done = Chat::Complete(in, tab);
    if (!done)
        return;
    // setPlainText runs the textChanged handlers before it returns, so the cycling state Complete
    // left is put back afterwards.
    const Chat::TabState keep = tab;
    box->setPlainText(done->text);
    tab = keep;
    QTextCursor caret = box->textCursor();
    // Replacing the text moved the cursor to the start, so the caret is set last.
    caret.setPosition(done->caret);
    box->setTextCursor(caret);
}

void ChatPanel::OnFrChatTyped()
{
    // The setPlainText call below fires textChanged again; the flag ends that nested call at once.
    if (typing)
        return;
    QTextEdit* box = ui.FrChatBox;
    const QString text = box->toPlainText();
    const QString line = Chat::OneLine(text);
    // Writing the text back only when it differs keeps the caret and the undo history during
    // ordinary typing.
    if (line != text) {
        typing = true;
        box->setPlainText(line);
        box->moveCursor(QTextCursor::End);
        typing = false;
    }
    const bool hint = line.isEmpty() && box->isVisible();
    if (ui.FrChatHint->isVisible() != hint)
        WindowShell::SetShown(ui.FrChatHint, hint);
}
