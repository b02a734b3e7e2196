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
class PadTextRoom;

class PadCanvas : public QWidget {
    Q_OBJECT
public:
    PadCanvas(GameSettings::ButtonModel& model, GameSettingsDesk& desk, QWidget* parent);

    // The note on the game's own buttons, shown under the help line; empty for none.
    void SetNote(const QString& note);
    const QString& Note() const { return note; }

    // A text the picture paints beside the pad: the help and the note under it, the pointed target's
    // lines above it, each line centred where no field, label, pointer line or part of the pad comes
    // near. A text with no room left above the pad goes under it; the picture grows downwards for
    // texts that need more room than it has.
    struct TextLine {
        QString text;
        QRect place;
    };
    struct TextPlace {
        QString text; // its lines, joined by "\n"
        QRect place; // around all its lines
        QList<TextLine> lines;
        int points = 12;
        bool bold = false;
        QColor ink;
    };
    QList<TextPlace> TextPlaces() const;
    // The target's label above its box, at the size it is painted in.
    TextPlace LabelPlace(int target) const;

    // Fits the picture's height to its texts and paints it again later.
    void Redraw();

    int Hover() const { return hover; }
    int SwapFrom() const { return swapFrom; }
    const QString& Copied() const { return copied; }
    QMenu& ActionMenu() { return actionMenu; }

signals:
    // A player button changed, or a player's buttons were cleared.
    void changed();
    // The picture's height changed with the room its texts need.
    void heightChanged();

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
    // A column of texts about the canvas's middle, from its next free row down to its bottom.
    struct Band {
        int next;
        int bottom;
    };
    // The text wrapped into the band's rows below the last text, each row as wide as its room allows;
    // false, the band unchanged, when its rows end first.
    bool Flow(const PadTextRoom& room, Band& band, const QString& text, bool bold, const QColor& ink,
        QList<TextPlace>& places) const;
    PadTextRoom Room() const;
    int NeededHeight() const;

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
