#include "mainwindow/pages/widgets/ListBox.h"

#include "appearance/TailElide.h"
#include "mainwindow/pages/widgets/ColumnWidths.h"
#include "mainwindow/pages/widgets/RowItem.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// Sets the colour in every group, leaving the palette unshared when it has the colour already.
void SetInk(QPalette& palette, QPalette::ColorRole role, const QColor& ink)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (palette.color(group, role) != ink)
            palette.setColor(group, role, ink);
}

// A palette with a text painter's ink, for a base palette.
struct InkKey {
    qint64 base;
    QRgba64 ink;
    bool selected;
    bool operator==(const InkKey& other) const
    {
        return base == other.base && ink == other.ink && selected == other.selected;
    }
};

size_t qHash(const InkKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.base, quint64(key.ink), key.selected);
}

// Inked palettes kept at most: a list shows a few inks on one palette.
constexpr qsizetype kInkedMost = 64;

// Paints each cell through the list's own painters, then lets the style draw the text in the colour and
// weight they chose.
class CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(ListBox* list)
        : QStyledItemDelegate(list)
        , list(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QRect local(QPoint(0, 0), option.rect.size());

        painter->save();
        painter->translate(option.rect.topLeft());
        painter->setClipRect(local);
        const bool background = list->PaintCellBackground
            && list->PaintCellBackground(list, *painter, local, index.row(), index.column());
        painter->restore();
        if (background) {
            cell.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
            cell.backgroundBrush = Qt::NoBrush;
            cell.features &= ~QStyleOptionViewItem::Alternate;
        }
        if (InkCell(*painter, cell, index.row(), index.column()))
            return;
        cell.text = Shown(cell);
        list->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, list);
    }

    // A cell whose text shows cut carries the whole as its tooltip, before the tooltip the list has
    // for the row (a description).
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        const bool cut = !InkCell(painter, cell, index.row(), index.column()) && !cell.text.isEmpty()
            && (Shown(cell) != cell.text || StyleCuts(cell, cell.text));
        painter.end();
        if (!cut)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString more = index.data(Qt::ToolTipRole).toString();
        const QString below = more.isEmpty() ? list->toolTip() : more;
        QString tip = cell.text;
        if (!below.isEmpty() && below != cell.text)
            tip += QLatin1Char('\n') + below;
        QToolTip::showText(event->globalPos(), tip, view->viewport(), view->visualRect(index));
        return true;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (list->DefaultRowHeight() > 0)
            size.setHeight(list->DefaultRowHeight());
        return size;
    }

private:
    // Lets the list's text painter choose the ink and font of the cell (it paints in the cell's own
    // coordinates); true when it drew the text itself.
    bool InkCell(QPainter& painter, QStyleOptionViewItem& cell, int row, int column) const
    {
        const QRect local(QPoint(0, 0), cell.rect.size());
        painter.save();
        painter.translate(cell.rect.topLeft());
        painter.setClipRect(local);
        painter.setPen(cell.palette.color(QPalette::Text));
        painter.setFont(cell.font);
        // Asked with the option the style then draws, so that the style lays the cell out only once.
        const QRect text = list->style()->subElementRect(QStyle::SE_ItemViewItemText, &cell, list);
        const bool drawn = list->PaintCellText
            && list->PaintCellText(list, painter, local, row, column, text.left() - cell.rect.left(),
                text.top() - cell.rect.top());
        const QColor ink = painter.pen().color();
        const QFont font = painter.font();
        painter.restore();
        if (!drawn && list->PaintCellText) {
            cell.palette = Inked(cell.palette, ink, cell.state & QStyle::State_Selected);
            cell.font = font;
        }
        return drawn;
    }

    // The width the style leaves the cell's text.
    // The text the style is given: a list that keeps tails cuts in front of a last part in parentheses,
    // a pixel short of the room so that the style, measuring to the fraction, does not cut it again.
    QString Shown(const QStyleOptionViewItem& cell) const
    {
        if (!list->KeepsTails() || cell.text.isEmpty())
            return cell.text;
        return TailElide::Elided(QFontMetrics(cell.font, list), cell.text, TextRoom(cell) - 1);
    }

    // Whether the style ends the text in "…": it measures the text's width to the fraction of a pixel.
    bool StyleCuts(const QStyleOptionViewItem& cell, const QString& text) const
    {
        return QFontMetricsF(cell.font, list).horizontalAdvance(text) > TextRoom(cell);
    }

    int TextRoom(const QStyleOptionViewItem& cell) const
    {
        const QRect text = list->style()->subElementRect(QStyle::SE_ItemViewItemText, &cell, list);
        // The style draws the text this far in from each side of its rectangle.
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        return text.width() - 2 * margin;
    }

    // Made once for each palette and ink: changing a copied palette costs more than painting the cell.
    const QPalette& Inked(const QPalette& base, const QColor& ink, bool selected) const
    {
        const InkKey key{base.cacheKey(), ink.rgba64(), selected};
        const auto found = inked.constFind(key);
        if (found != inked.cend())
            return *found;
        if (inked.size() >= kInkedMost)
            inked.clear();
        QPalette palette = base;
        SetInk(palette, QPalette::Text, ink);
        if (selected)
            SetInk(palette, QPalette::HighlightedText, ink);
        return *inked.insert(key, palette);
    }

    ListBox* list;
    mutable QHash<InkKey, QPalette> inked;
};

} // namespace

ListBox::ListBox(QWidget* parent)
    : QTreeWidget(parent)
{
    setItemDelegate(new CellPainter(this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setAlternatingRowColors(false);
    setAllColumnsShowFocus(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    viewport()->setMouseTracking(true);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &ListBox::SelectionChanged);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { emit DoublePressed(); });
    connect(this, &QTreeWidget::itemChanged, this,
        [this](QTreeWidgetItem* item, int column) { emit CellAction(indexOfTopLevelItem(item), column); });
    // Columns added later take their share of the widths set before.
    connect(model(), &QAbstractItemModel::columnsInserted, this, &ListBox::ApplyColumnWidths);
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (applyingWidths || width <= 0)
            return;
        KeepDraggedWidth(column, width);
        emit ColumnDragged(column, width);
    });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (HeaderPressed)
            HeaderPressed(this, column);
    });
}

bool ListBox::RowSelected(int row) const
{
    if (row < 0 || row >= topLevelItemCount())
        return false;
    return topLevelItem(row)->isSelected();
}

void ListBox::SetRows(QSharedPointer<const ListRows> source)
{
    selectionModel()->clear();
    ++fill;
    rows = std::move(source);
    if (!RowItemsIntact())
        clear();
    const int wanted = rows ? rows->Count() : 0;
    const int have = topLevelItemCount();
    if (wanted < have) {
        model()->removeRows(wanted, have - wanted);
    } else if (wanted > have) {
        QList<QTreeWidgetItem*> added;
        added.reserve(wanted - have);
        for (int row = have; row < wanted; ++row)
            added.append(new RowItem(row));
        addTopLevelItems(added);
    }
    madeRows = wanted;
    // The kept items stand for other rows.
    viewport()->update();
}

bool ListBox::RowItemsIntact() const
{
    const int count = topLevelItemCount();
    if (count != madeRows)
        return false;
    if (count == 0)
        return true;
    const QTreeWidgetItem* first = topLevelItem(0);
    const QTreeWidgetItem* last = topLevelItem(count - 1);
    return first->type() == RowItem::RowType && last->type() == RowItem::RowType
        && static_cast<const RowItem*>(first)->Row() == 0
        && static_cast<const RowItem*>(last)->Row() == count - 1;
}

int ListBox::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void ListBox::SetScrollPosition(int row)
{
    // The rows may not be laid out yet: the scroll bar's range is only known after that.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(row);
}

void ListBox::SetColumnWidths(const QString& widths)
{
    widthsText = widths;
    ApplyColumnWidths();
}

void ListBox::SetDefaultRowHeight(int pixels)
{
    rowHeight = pixels;
    doItemsLayout();
}

int ListBox::RowHeightNow() const
{
    if (rowHeight > 0)
        return rowHeight;
    if (topLevelItemCount() > 0)
        return std::max(1, sizeHintForRow(0));
    return fontMetrics().height() + 4;
}

bool ListBox::HasHeading() const
{
    return !header()->isHidden();
}

void ListBox::SetHasHeading(bool on)
{
    header()->setVisible(on);
}

void ListBox::SetHeading(int column, const QString& text)
{
    if (column < 0)
        return;
    if (column >= columnCount())
        setColumnCount(column + 1);
    headerItem()->setText(column, text);
}

QString ListBox::Heading(int column) const
{
    return column >= 0 && column < columnCount() ? headerItem()->text(column) : QString();
}

void ListBox::SetScrollBarVisible(bool on)
{
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool ListBox::ScrollBarVisible() const
{
    return verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

int ListBox::TextRoom(int columnWidth) const
{
    QStyleOptionViewItem cell;
    initViewItemOption(&cell);
    cell.features |= QStyleOptionViewItem::HasDisplay;
    cell.text = QStringLiteral("x");
    cell.rect = QRect(0, 0, columnWidth, std::max(1, RowHeightNow()));
    const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &cell, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return text.width() - 2 * margin;
}

void ListBox::ApplyColumnWidths()
{
    if (widthsText.isEmpty())
        return;
    const QScopedValueRollback applying(applyingWidths, true);
    const QList<int> widths = ColumnWidths::Read(widthsText, columnCount(), viewport()->width());
    for (int c = 0; c < widths.size(); ++c) {
        setColumnHidden(c, widths[c] <= 0);
        if (widths[c] > 0)
            header()->resizeSection(c, widths[c]);
    }
}

void ListBox::KeepDraggedWidth(int column, int width)
{
    QStringList parts = widthsText.split(QLatin1Char(','));
    if (widthsText.isEmpty() || column < 0 || column >= parts.size())
        return;
    parts[column] = QString::number(width);
    widthsText = parts.join(QLatin1Char(','));
}

void ListBox::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // A resized list repaints whole: the tree's own repaint of the columns resized here, which it
    // leaves to a later pass, would paint every row a second time.
    const char* resized = SIGNAL(sectionResized(int, int, int));
    const char* repaintLater = SLOT(columnResized(int, int, int));
    disconnect(header(), resized, this, repaintLater);
    ApplyColumnWidths();
    connect(header(), resized, this, repaintLater);
    updateGeometries();
    viewport()->update();
}

void ListBox::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    if (!PaintCellBackground)
        return;
    QPainter g(viewport());
    PaintBelowRows(g);
}

void ListBox::PaintBelowRows(QPainter& g)
{
    const int count = topLevelItemCount();
    int top = 0;
    if (count > 0) {
        const QRect last = visualItemRect(topLevelItem(count - 1));
        if (!last.isValid())
            return;
        top = last.bottom() + 1;
    }
    const int height = RowHeightNow();
    const int bottom = viewport()->height();
    for (int row = count; top < bottom; ++row, top += height) {
        for (int c = 0; c < columnCount(); ++c) {
            if (isColumnHidden(c))
                continue;
            const QRect cell(header()->sectionViewportPosition(c), top, header()->sectionSize(c), height);
            g.save();
            g.translate(cell.topLeft());
            g.setClipRect(QRect(QPoint(0, 0), cell.size()));
            PaintCellBackground(this, g, QRect(QPoint(0, 0), cell.size()), row, c);
            g.restore();
        }
    }
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (CellPressed && index.isValid()) {
        const QRect cell = visualRect(index);
        if (CellPressed(this, index.row(), index.column(), at.x() - cell.left(), at.y() - cell.top())) {
            event->accept();
            return;
        }
    }
    QTreeWidget::mousePressEvent(event);
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (MouseMoved) {
        const QPoint at = event->position().toPoint();
        MouseMoved(this, at.x(), at.y());
    }
    QTreeWidget::mouseMoveEvent(event);
}

void ListBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (!ConstructContextualMenu)
        return;
    QMenu base(this);
    // Delivered through the viewport: the position is the viewport's.
    const QPoint at = event->pos();
    if (!ConstructContextualMenu(this, base, at.x(), at.y()) || base.isEmpty())
        return;
    QAction* chosen = base.exec(event->globalPos());
    if (chosen && ContextualMenuItemSelected)
        ContextualMenuItemSelected(this, chosen);
}
