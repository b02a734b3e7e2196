#pragma once

// Friends and chat as far as the rest of the window reaches them. Completed with friends and chat:
// until then the Friends page is not built and only tests set the marks.

#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextEdit>

class Friends : public QObject {
    Q_OBJECT
public:
    bool Built() const { return built; }
    // Friend requests and invitations not seen yet, shown on the Friends tab.
    int Pending() const { return pending; }
    void SetPending(int count) { pending = count; }
    QTextEdit* ChatBox() const { return chatBox; }
    QLabel* ChatHint() const { return chatHint; }
    // For each row of the friends list: that friend is available to play.
    const QList<bool>& Available() const { return available; }
    void SetAvailable(const QList<bool>& rows) { available = rows; }

    void SyncFriendsArea();
    void LayoutFriends();
    void LayoutToast();
    // Who sees a hosted game: "public", "friends" or "invite".
    static QString HostVisibility();
    void OnHostVisChanged();

private:
    bool built = false;
    int pending = 0;
    QPointer<QTextEdit> chatBox;
    QPointer<QLabel> chatHint;
    QList<bool> available;
};
