/*
 * Merges setting lines in two passes over text held in memory. The first indexes the lines here by
 * normal form and by key; the second checks each older line against both indexes, so that it is
 * skipped, settled as a conflict or gathered as new. Replacements happen in place, and new lines
 * go to the end under one comment line.
 */
#include "import/CustomMerge.h"

#include "fsuae/TextRules.h"
#include "import/OldSettings.h"
#include "import/Refusals.h"

#include <QHash>
#include <QSet>

namespace Import {

namespace {

using FSUAE::Rules::kCrLf;

// The normal form keeps the case of values; folding drops it, so "A = Turbo" and "a=turbo" count
// as the same line.
QString Folded(const QString& text)
{
    return text.toCaseFolded();
}

// Row -1 marks a key that an earlier older line brought in. It is turned down before the mode is
// looked at, so even `Mode::All` keeps the first such line, and no question is asked.
bool Taken(
    Mode mode, int row, const QString& key, const QString& here, const QString& older, const Asker& ask)
{
    if (row < 0)
        return false;
    switch (mode) {
    case Mode::All:
        return true;
    case Mode::Ask:
        return ask(QStringLiteral("The custom setting ") + key + QStringLiteral(" is already set here."),
                   QStringLiteral("Here: ") + here.trimmed() + kCrLf
                       + QStringLiteral("In the older Pelloquin: ") + older.trimmed())
            == QLatin1String("overwrite");
    case Mode::OnlyOlder:
    case Mode::None:
        break;
    }
    return false;
}

} // namespace

MergeResult MergeCustom(const MergeInput& input, const Asker& ask, const std::function<bool()>& stopped)
{
    MergeResult result;
    QStringList current = FSUAE::Rules::SplitLines(input.current);
    QSet<QString> linesHere;
    QHash<QString, int> keyRows;
    for (int row = 0; row < current.size(); ++row) {
        const QString norm = NormLine(current[row]);
        if (!norm.isEmpty())
            linesHere.insert(Folded(norm));
        const QString key = LineKey(current[row]);
        // A key set twice here ends up with its last row, as `insert` overwrites: with "a=1" in
        // row 0 and "a=2" in row 3, only row 3 can be replaced.
        if (!key.isEmpty())
            keyRows.insert(key, row);
    }
    QSet<QString> linesTaken;
    QStringList newLines;
    for (const QString& line : input.older) {
        const QString norm = Folded(NormLine(line));
        if (norm.isEmpty() || linesHere.contains(norm) || linesTaken.contains(norm))
            continue;
        linesTaken.insert(norm);
        const QString key = LineKey(line);
        const auto row = keyRows.constFind(key);
        if (!key.isEmpty() && row != keyRows.cend()) {
            const bool take = Taken(input.mode, *row, key, *row >= 0 ? current[*row] : QString(), line, ask);
            // Checked before the answer is used. `write` is still false here, so replacements
            // already made in `current` are dropped with it.
            if (stopped()) {
                result.stopped = true;
                return result;
            }
            if (take) {
                current[*row] = line.trimmed();
                ++result.replaced;
            } else {
                ++result.kept;
            }
            continue;
        }
        if (!key.isEmpty())
            keyRows.insert(key, -1);
        newLines.append(line.trimmed());
    }
    if (newLines.isEmpty() && result.replaced == 0)
        return result;
    // Trimming the end lets exactly one blank line stand above the comment line; with no text
    // here, the comment line comes first.
    QString text = current.join(kCrLf).trimmed();
    if (!newLines.isEmpty()) {
        if (!text.isEmpty())
            text += kCrLf + kCrLf;
        text += QStringLiteral("; from the older Pelloquin (") + input.source + QLatin1Char(')') + kCrLf
            + newLines.join(kCrLf);
    }
    result.write = true;
    result.text = text + kCrLf;
    result.added = int(newLines.size());
    return result;
}

} // namespace Import
