#pragma once

// The program's check box: a 14 x 14 box with a tick and a caption, painted in the theme's colours;
// bevelled when buttons are square, outlined when they are round. With a see-through theme it paints
// no background, and what lies behind it shows.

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

signals:
    void ValueChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool mValue = false;
    QString mCaption;
};
