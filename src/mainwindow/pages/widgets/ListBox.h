#pragma once

// The main window's list box: rows of text cells under an optional header, every cell painted through
// its owner's painters so that lists take the theme's colours (and the space below the last row is
// painted as rows past the end). It never sorts its rows itself; a click on a column title is handed
// to its owner. Its rows are items, or ListRows handed over whole and asked for by index.

#include "mainwindow/pages/widgets/ListRows.h"

#include <QSharedPointer>
#include <QString>
#include <QTreeWidget>

#include <functional>

class QMenu;

class ListBox : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // Cells are painted in their own coordinates: `cell` starts at 0, 0. The background painter answers
    // true when it painted the background; the text painter sets the painter's colour and font weight
    // for the text the list then draws, and answers true only when it drew the text itself.
    std::function<bool(ListBox*, QPainter&, const QRect& cell, int row, int column)> PaintCellBackground;
    std::function<bool(ListBox*, QPainter&, const QRect& cell, int row, int column, int x, int y)>
        PaintCellText;
    // Fills the contextual menu; a true answer with rows in it shows the menu.
    std::function<bool(ListBox*, QMenu& base, int x, int y)> ConstructContextualMenu;
    std::function<bool(ListBox*, QAction* item)> ContextualMenuItemSelected;
    // A press in a cell, in the cell's coordinates; true when handled (the list then does nothing).
    std::function<bool(ListBox*, int row, int column, int x, int y)> CellPressed;
    std::function<void(ListBox*, int x, int y)> MouseMoved;
    std::function<bool(ListBox*, int column)> HeaderPressed;

    int RowCount() const { return topLevelItemCount(); }

    // Shows these rows in place of every row before (as clear() and refilling would, the selection
    // cleared): the list keeps one item per row that answers from them by its index, and makes or drops
    // only as many items as the number of rows changed by. Null: no rows.
    void SetRows(QSharedPointer<const ListRows> source);
    // The rows last handed over; their items answer from them.
    const ListRows* Rows() const { return rows.data(); }
    // Counts the handovers: what was set on an item during an earlier one no longer holds.
    quint64 Fill() const { return fill; }
    // Rows outside the list are never selected.
    bool RowSelected(int row) const;

    // The first row shown at the top.
    int ScrollPosition() const;
    void SetScrollPosition(int row);

    // Column widths as one text: a number is a width in pixels, "*" an equal share of what is left,
    // 0 hides the column. A column the user drags takes the dragged width in the text, so that it
    // keeps it when the list is resized, until the text is set again.
    void SetColumnWidths(const QString& widths);
    const QString& ColumnWidths() const { return widthsText; }

    // The height of every row; 0 lets the rows size themselves.
    int DefaultRowHeight() const { return rowHeight; }
    void SetDefaultRowHeight(int pixels);
    // The height the rows have now.
    int RowHeightNow() const;

    bool HasHeading() const;
    void SetHasHeading(bool on);
    // A title beyond the last column adds columns up to it.
    void SetHeading(int column, const QString& text);
    QString Heading(int column) const;

    // A cell's text that does not fit keeps its last part in parentheses whole (a game's version or
    // number of versions) and is cut in front of it; off, texts are cut at their end.
    void SetKeepsTails(bool on) { keepsTails = on; }
    bool KeepsTails() const { return keepsTails; }

    // The room a cell of a column this wide leaves its text, as the cells are painted: the style's text
    // rectangle less the margin it draws the text in from each side.
    int TextRoom(int columnWidth) const;

    void SetScrollBarVisible(bool on);
    bool ScrollBarVisible() const;

signals:
    void SelectionChanged();
    void DoublePressed();
    // A cell's content was changed, such as its check box.
    void CellAction(int row, int column);
    // The user resized a column.
    void ColumnDragged(int column, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ApplyColumnWidths();
    void KeepDraggedWidth(int column, int width);
    void PaintBelowRows(QPainter& g);
    // The items are those SetRows made, each at its own row.
    bool RowItemsIntact() const;

    QString widthsText;
    bool applyingWidths = false; // the sections resized now are the text's, not the user's
    int rowHeight = 0;
    bool keepsTails = false;
    QSharedPointer<const ListRows> rows;
    quint64 fill = 0;
    int madeRows = 0; // items SetRows left
};
