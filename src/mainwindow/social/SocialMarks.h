#pragma once

// What the other parts of the window read of the Friends page. Completed with friends and chat: until
// they are built only tests set these, and the page is not built.

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTextEdit>

class SocialMarks {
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

private:
    bool built = false;
    int pending = 0;
    QPointer<QTextEdit> chatBox;
    QPointer<QLabel> chatHint;
    QList<bool> available;
};
