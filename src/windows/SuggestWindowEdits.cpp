/*
 * Keeps the user's edits in two maps keyed by field id, one for number lists and one for texts.
 * Ticked and Typed bring the input into a comparable form and store it if it differs from the
 * game's values, or drop the entry if the user has gone back to them. Wanted and WantedText read
 * the entries back for display, and the SuggestText functions word the note and the counter.
 */
#include "windows/SuggestWindowEdits.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// std::unique drops adjacent duplicates, hence the sort first: {7, 3, 7} becomes {3, 7}.
QList<qint64> SortedOnce(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

} // namespace

// An entry with an empty list is a real change, the user having cleared the field, so the test is
// whether an entry exists and not whether it is empty.
QList<qint64> SuggestEdits::Wanted(const Field& field) const
{
    const auto found = changes.constFind(field.id);
    return found != changes.cend() ? *found : field.now;
}

QString SuggestEdits::WantedText(const Field& field) const
{
    const auto found = textChanges.constFind(field.id);
    return found != textChanges.cend() ? *found : field.nowText;
}

// With now {9, 2, 2} and rows {2, 5} this gives {2}.
QList<qint64> SuggestEdits::Shown(const Field& field)
{
    QList<qint64> shown;
    for (qint64 value : field.now) {
        if (field.rows.contains(value))
            shown.append(value);
    }
    return SortedOnce(shown);
}

void SuggestEdits::Ticked(const Field& field, const QList<qint64>& ticked)
{
    if (field.type != QLatin1String("option") && field.type != QLatin1String("bool"))
        return;
    // Against what the rows showed of the game's values, so that values no row can show are not taken
    // for the user's removal.
    Remember(field, SortedOnce(ticked), Shown(field));
}

// Text that is not a number counts like an empty box. With now {3}, "3.7" is cut to 3 and is no
// change, "4" stores {4}, and an empty box stores an empty list.
void SuggestEdits::Typed(const Field& field, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (field.type == QLatin1String("text")) {
        // A difference in case alone does not count as a change.
        if (trimmed.compare(field.nowText, Qt::CaseInsensitive) == 0)
            textChanges.remove(field.id);
        else
            textChanges.insert(field.id, trimmed);
        return;
    }
    QList<qint64> wanted;
    qint64 number = 0;
    if (NumberOf(trimmed, number))
        wanted.append(number);
    QList<qint64> now = field.now;
    std::sort(now.begin(), now.end());
    Remember(field, wanted, now);
}

// Lists are compared element by element, so the caller has to pass a sorted baseline.
void SuggestEdits::Remember(const Field& field, QList<qint64> values, QList<qint64> baseline)
{
    std::sort(values.begin(), values.end());
    if (values == baseline)
        changes.remove(field.id);
    else
        changes.insert(field.id, values);
}

// Accepts "3.", ".5" and "+2", refuses "1e5" and an empty text, and leaves number untouched when
// it returns false.
bool SuggestEdits::NumberOf(const QString& text, qint64& number)
{
    static const QRegularExpression decimal(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    if (!decimal.match(text).hasMatch())
        return false;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The limit lies below 2^53, so whole numbers are still exact in a double and the cast to
    // qint64 cannot overflow.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 9.0e15)
        return false;
    number = qint64(std::trunc(value));
    return true;
}

namespace SuggestText {

// Keys "P = pause" and note "fast" give "Keyboard keys: P = pause | fast". Blank parts drop out,
// and the result is empty when both are blank.
QString FullNote(const QString& keys, const QString& note)
{
    QStringList parts;
    if (!keys.trimmed().isEmpty())
        parts.append(QStringLiteral("Keyboard keys: ") + keys.trimmed());
    if (!note.trimmed().isEmpty())
        parts.append(note.trimmed());
    return parts.join(QLatin1String(" | "));
}

QString Counter(int changed, const QString& fullNote)
{
    if (changed == 0)
        return fullNote.isEmpty() ? QStringLiteral("Nothing changed yet.")
                                  : QStringLiteral("No field changed: only your keys / note are sent.");
    if (changed == 1)
        return QStringLiteral("1 field changed.");
    return QString::number(changed) + QStringLiteral(" fields changed.");
}

} // namespace SuggestText
