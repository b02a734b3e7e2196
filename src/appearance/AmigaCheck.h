#pragma once

// The program's check box: a 14 x 14 box with a tick and a caption, painted in the theme's colours;
// bevelled when buttons are square, outlined when they are round. With a see-through theme it paints
// no background, and what lies behind it shows. A caption too long for the control ends in "…" and
// shows whole as its tooltip, before the check box's own.

#include <QString>
#include <QWidget>

class AmigaCheck : public QWidget {
    Q_OBJECT
public:
    explicit AmigaCheck(QWidget* parent = nullptr);

    bool Value() const { return mValue; }
    // A different value is stored, repainted and announced; the same value does nothing.
    void SetValue(bool value);

    const QString& Caption() const { return mCaption; }
    // Takes effect at the next paint.
    void SetCaption(const QString& caption) { mCaption = caption; }
    // The caption as painted: whole, or its start ending in "…".
    QString ShownCaption() const;
    // The tooltip it shows: when the caption is cut, the whole caption (before the control's own).
    QString Tip() const;

signals:
    void ValueChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int CaptionRoom() const;

    bool mValue = false;
    QString mCaption;
};
