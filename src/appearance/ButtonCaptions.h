#pragma once

// The captions of the main window's push buttons: the full caption when it fits, its first word when
// the button is too narrow; and the height a button needs for its font.

#include <QHash>
#include <QObject>
#include <QString>

class QPushButton;
class QWidget;

class ButtonCaptions : public QObject {
public:
    // At least 26 pixels: the font's line height rounded up, plus 10. A missing button gives 26.
    static int ButtonH(const QPushButton* button);
    // The width that shows the caption whole on the button: its text and 8 pixels at either side.
    static int CaptionW(const QPushButton* button, const QString& caption);

    // Shows the full caption, or the text before its first blank when the button is narrower than
    // the full caption plus 16 pixels; the tooltip then gives the full caption first. A caption set by
    // someone else becomes the new full caption.
    // From then on the caption fits itself again whenever the button's size or font changes, so that
    // a layout that sizes the button later never leaves it showing a cut caption.
    void FitCaption(QPushButton* button);

    // Fits the caption of every push button of the window and gives it its shape.
    void ShapeButtons(const QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Forget(const QObject* button);

    QHash<const QObject*, QString> CapFull; // the caption the program gave each button
    QHash<const QObject*, QString> CapSet; // the caption fitting itself last left on it
};
