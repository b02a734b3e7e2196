#pragma once

// A read-only text area of the game page (facts, notes) that ends on a whole line: the room under the
// last line that fits is kept free and painted like the area, so that while the text stands at its top
// no line shows cut through at the bottom edge. Found again whenever the area's size or its text's
// layout changes.

#include <QTextEdit>

class WholeLinesText : public QTextEdit {
    Q_OBJECT
public:
    explicit WholeLinesText(QWidget* parent = nullptr);

    // The pixels kept free under the last whole line.
    int SpareBottom() const { return spare; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitLines();

    int spare = 0;
};
