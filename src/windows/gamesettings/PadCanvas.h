#pragma once

// The pad page's picture: a controller drawn from shapes with a field for each of the 24 pad targets,
// showing what each does for the player shown. Dragging a field onto another swaps their actions; a
// click picks an action from the action menu; a right-click opens the button menu (swap, copy, paste,
// back to the game's, does nothing, pick); a key pressed while pointing at a field gives it that key.
// It changes only the button model it is given, and says so with `changed`.

#include <QColor>
#include <QList>
#include <QMenu>
#include <QRect>
#include <QString>
#include <QWidget>

namespace GameSettings {
class ButtonModel;
}
class GameSettingsDesk;

class PadCanvas : public QWidget {
    Q_OBJECT
public:
    PadCanvas(GameSettings::ButtonModel& model, GameSettingsDesk& desk, QWidget* parent);

    // The note on the game's own buttons, shown under the help line; empty for none.
    void SetNote(const QString& note);
    const QString& Note() const { return note; }

    // A text the picture paints beside the pad: the help, the note and the pointed target's lines, each
    // in a band that no pointer line crosses, cut with "…" where its band ends.
    struct TextPlace {
        QString text;
        QRect place;
        int points = 12;
        bool bold = false;
        QColor ink;
    };
    QList<TextPlace> TextPlaces() const;

    int Hover() const { return hover; }
    int SwapFrom() const { return swapFrom; }
    const QString& Copied() const { return copied; }
    QMenu& ActionMenu() { return actionMenu; }

signals:
    // A player button changed, or a player's buttons were cleared.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void BuildActionMenu();
    void SetAction(int target, const QString& action);
    void Swap(int a, int b);
    void ButtonMenu(int target);
    void PickAction(int target);
    void Drag(const QPoint& at);

    void PaintPad(QPainter& g) const;
    void PaintField(QPainter& g, int target) const;
    void PaintTexts(QPainter& g) const;
    // The text wrapped from the top of the band, as many of its lines as the band holds.
    TextPlace Wrapped(const QRect& band, const QString& text, int points, bool bold, const QColor& ink) const;

    GameSettings::ButtonModel& model;
    GameSettingsDesk& desk;
    QMenu actionMenu;
    QString note;
    QString copied;
    int hover = -1;
    int dragFrom = -1;
    bool dragMoved = false;
    QPoint dragAt;
    int swapFrom = -1;
};
