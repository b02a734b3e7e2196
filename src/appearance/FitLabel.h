#pragma once

// A label for a text that may need more room than a window gives it at a fixed position (a game's
// name, a message, a sentence measured for another system's font): it paints as much of the text as
// it holds, ending in "…", and then shows the whole text as its tooltip. A one-line label cuts within
// its line; a word-wrapped one keeps the lines its height holds and cuts after a word. `text()` stays
// the whole text. Rich text is painted as a plain QLabel paints it.

#include <QLabel>

class FitLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // What the label paints: the whole text, or its start ending in "…" when the text needs more room.
    QString Shown() const;
    // The tooltip it shows: when the text is cut, the whole text (before the label's own tooltip).
    QString Tip() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect TextRect() const;
    QString WrappedShown() const;
    bool Cut() const;
};
