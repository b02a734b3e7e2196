/*
 * Answers a list view's questions about its rows: Data picks the value by column and role, and
 * Cells makes the texts of a row once and keeps them by row number.
 */
#include "mainwindow/results/GameRows.h"

namespace {

constexpr int kCells = 6;

} // namespace

GameRows::GameRows(QSharedPointer<const CellSource> source, QList<CatGamePtr> games, Plays plays)
    : source(std::move(source))
    , games(std::move(games))
    , plays(std::move(plays))
{
}

int GameRows::Count() const
{
    return int(games.size());
}

// The row must be in range, which Data checks first. The reference points into the hash and may
// not survive a call for another row, so use it at once.
const QStringList& GameRows::Cells(int row) const
{
    auto found = cells.find(row);
    if (found == cells.end()) {
        const CatGame& game = *games[row];
        QStringList texts = source ? source->Cells(game, plays ? plays(game) : 0) : QStringList();
        // Brings the texts to kCells even without a source, so that Data can index each column it
        // lets through.
        texts.resize(kCells);
        found = cells.insert(row, texts);
    }
    return *found;
}

QVariant GameRows::Data(int row, int column, int role) const
{
    if (row < 0 || row >= games.size())
        return {};
    if (column >= 0 && column < kCells && (role == Qt::DisplayRole || role == Qt::EditRole))
        return Cells(row).at(column);
    if (column == 0 && role == Qt::UserRole)
        return QVariant::fromValue(games[row]);
    if (column == kPlaysColumn && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}
