#include "mainwindow/results/ResultItem.h"

namespace {

constexpr int kCells = 6;

bool IsText(int column, int role)
{
    return column >= 0 && column < kCells && (role == Qt::DisplayRole || role == Qt::EditRole);
}

} // namespace

ResultItem::ResultItem(QSharedPointer<const CellSource> source, CatGamePtr game, qint64 plays)
    : QTreeWidgetItem(RowType)
    , source(std::move(source))
    , game(std::move(game))
    , plays(plays)
{
}

const QStringList& ResultItem::CellTexts() const
{
    if (cells.isEmpty()) {
        cells = game && source ? source->Cells(*game, plays) : QStringList();
        cells.resize(kCells);
    }
    return cells;
}

QVariant ResultItem::data(int column, int role) const
{
    if (IsText(column, role))
        return CellTexts().at(column);
    if (column == 0 && role == Qt::UserRole)
        return QVariant::fromValue(game);
    if (column == kPlaysColumn && role == Qt::TextAlignmentRole) {
        const QVariant set = QTreeWidgetItem::data(column, role);
        return set.isValid() ? set : QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    }
    return QTreeWidgetItem::data(column, role);
}

void ResultItem::setData(int column, int role, const QVariant& value)
{
    if (IsText(column, role)) {
        CellTexts();
        cells[column] = value.toString();
    } else if (column == 0 && role == Qt::UserRole) {
        // The texts stay those of the game the row stood for until they are set anew.
        CellTexts();
        game = value.value<CatGamePtr>();
    }
    // The base keeps the value too and tells the list of the change.
    QTreeWidgetItem::setData(column, role, value);
}
