/*
 * Keeps a half-cut line from showing at the bottom by turning the leftover height into a viewport
 * margin. A resize and a change of the document's size both lead to FitLines, which measures the
 * laid-out lines and remembers the margin in `spare`.
 */
#include "mainwindow/pages/widgets/WholeLinesText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

WholeLinesText::WholeLinesText(QWidget* parent)
    : QTextEdit(parent)
{
    // The free room under the lines takes the area's colour.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &WholeLinesText::FitLines);
}

void WholeLinesText::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    FitLines();
}

void WholeLinesText::FitLines()
{
    // The frame's inner height does not depend on the viewport margin, so an earlier margin never
    // distorts the new result.
    const int room = contentsRect().height();
    qreal lastBottom = 0;
    bool more = false;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid() && !more; block = block.next()) {
        const QTextLayout* lines = block.layout();
        const qreal top = layout->blockBoundingRect(block).top();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            // With room 100 and line bottoms at 84.5 and 101, the second line stops the search;
            // 84.5 rounds up to 85 and 15 pixels stay free.
            const qreal bottom = top + lines->lineAt(i).rect().bottom();
            if (bottom > room) {
                more = true;
                break;
            }
            lastBottom = bottom;
        }
    }
    // Only text that runs past the bottom is cut there.
    const int freeRoom = more ? std::max(0, room - static_cast<int>(std::ceil(lastBottom))) : 0;
    if (freeRoom == spare)
        return;
    // Stored before the margin is set: the new margin resizes the viewport, which can call
    // FitLines again, and the comparison above then ends the round.
    spare = freeRoom;
    setViewportMargins(0, 0, 0, spare);
}
