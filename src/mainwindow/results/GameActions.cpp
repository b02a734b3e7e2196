/*
 * Works out addresses, texts and positions from plain arguments, without touching a widget. The
 * random draw is passed in as a function, so the result depends on the arguments alone.
 */
#include "mainwindow/results/GameActions.h"

#include <algorithm>

namespace GameActions {

QUrl TitleSearchAddress(const QString& base, const CatGame& game)
{
    QString title = game.TitleName.trimmed();
    if (title.isEmpty())
        title = game.Name.trimmed();
    QString address = base;
    // Trailing slashes go first, since the path added below begins with its own.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    address += QStringLiteral("/games/list.php?list_title=")
        + QString::fromLatin1(QUrl::toPercentEncoding(title));
    return QUrl(address, QUrl::StrictMode);
}

QString ChatQuestion(const QString& shownName, const QString& shortFacts)
{
    QString question = QStringLiteral("Anyone up for ") + shownName;
    if (!shortFacts.isEmpty())
        question += QStringLiteral(" (") + shortFacts + QLatin1Char(')');
    question += QStringLiteral("? ");
    // The cut applies to the finished text, so a very long name can lose its facts and the closing
    // question mark.
    return question.left(300);
}

qsizetype RandomPick(
    const QList<CatGamePtr>& shown, const CatGame* current, const std::function<int(int)>& draw)
{
    if (shown.isEmpty())
        return -1;
    const int count = int(shown.size());
    qsizetype index = draw(count);
    // Drawing again ends only when some entry is another game: rows that all hold the current one keep
    // the first draw.
    const bool another = std::any_of(
        shown.cbegin(), shown.cend(), [current](const CatGamePtr& game) { return game.data() != current; });
    if (count >= 2 && current && another) {
        while (shown[index].data() == current)
            index = draw(count);
    }
    return index;
}

int GridScrollFor(qsizetype index, int columns, int cardHeight, int gridHeight, int maximum)
{
    const int row = int(index / std::max(1, columns));
    const int top = row * (cardHeight + 10);
    // Index 7 in 3 columns is row 2; with cards 200 high its top is 420, and a grid 600 high gives
    // 420 - 200 = 220.
    const int wanted = top - (gridHeight - cardHeight) / 2;
    return std::clamp(wanted, 0, std::max(0, maximum));
}

int ListTopFor(int row)
{
    // Row 12 gives 7; rows 0 to 5 give 0.
    return std::max(0, row - 5);
}

} // namespace GameActions
