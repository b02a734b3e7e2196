/*
 * Makes random configuration texts by running the allow-list's patterns backwards: instead of
 * matching a text, it walks a pattern and writes one out. Next puts a model line first and then
 * adds lines from Setting, which draws a row, samples its key and picks a value to suit the row's
 * kind. Sampled and Atom call each other to follow nested groups, sharing the cursor `at`. Every
 * choice draws on the one generator, so adding, dropping or reordering a draw changes what a given
 * seed produces.
 */
#include "ServerTexts.h"

#include "fsuae/ServerOptionRows.h"

#include <QStringList>

namespace {

// Rows a sweep leaves alone: media, which need files, and the lines this program reads itself
// (a netplay server FS-UAE would connect to, a saved state it would look for).
bool Swept(const FSUAE::ServerRow& row)
{
    const QString keys = QLatin1String(row.keys);
    return row.kind != FSUAE::ServerKind::Media && row.kind != FSUAE::ServerKind::Slot
        && !keys.startsWith(QLatin1String("netplay")) && !keys.startsWith(QLatin1String("savescore"))
        && keys != QLatin1String("unsafe_save_states");
}

} // namespace

ServerTexts::ServerTexts(quint32 seed)
    : random(seed)
{
}

QString ServerTexts::Next(int most)
{
    // Relies on the first row being the model's, with its words parted by '|'.
    static const QStringList models = QString::fromLatin1(FSUAE::ServerRows()[0].values).split('|');
    QStringList lines = {QStringLiteral("amiga_model = ") + Pick(models)};
    const int count = 1 + int(random.bounded(most));
    // The model line is already in the list, so "<=" gives exactly count settings: with count 3
    // the text has four lines. A row can be drawn twice, so keys may repeat.
    while (lines.size() <= count)
        lines << Setting();
    return lines.join('\n') + '\n';
}

QString ServerTexts::Pick(const QStringList& from)
{
    return from.at(qsizetype(random.bounded(quint32(from.size()))));
}

QString ServerTexts::Setting()
{
    const auto rows = FSUAE::ServerRows();
    const FSUAE::ServerRow* row = nullptr;
    // Draws again until a row may be swept; at least one such row must exist, or this never ends.
    while (!row || !Swept(*row))
        row = &rows[random.bounded(quint32(rows.size()))];
    const QString key = Sampled(QLatin1String(row->keys));
    const QString values = QLatin1String(row->values);
    const auto number = [&] {
        // The low bound, the high bound and a number from the whole range each get a third of the
        // draws, so the limits come up often. The + 1 makes the high bound reachable: for 0 to 3
        // the draw lies below 4 and is cut to 0, 1, 2 or 3.
        const qint64 n = random.bounded(3) == 0 ? row->low
            : random.bounded(2) == 0            ? row->high
                                     : row->low + qint64(random.bounded(double(row->high - row->low + 1)));
        return QString::number(n);
    };
    QString value;
    switch (row->kind) {
    case FSUAE::ServerKind::Number:
    case FSUAE::ServerKind::UaeNumber:
    case FSUAE::ServerKind::RawKey:
        value = number();
        break;
    case FSUAE::ServerKind::Memory:
        value = Pick({"0", "1M", "2M", "4M", "8M", "12M", "16M", "32M", "64M", "128M", "256M", "384M", "512M",
            "1024M", "512", "1536", "1792", "2048", "8200K", "9999999"});
        break;
    case FSUAE::ServerKind::Word:
    case FSUAE::ServerKind::UaeIndex:
        value = Pick(values.split('|'));
        break;
    case FSUAE::ServerKind::YesNo:
        value = Pick({"yes", "no", "true", "false", "1", "0", "y", "n", "t", "f"});
        break;
    case FSUAE::ServerKind::Pattern:
    case FSUAE::ServerKind::Action:
        value = Sampled(values).left(40);
        break;
    case FSUAE::ServerKind::Viewport:
    case FSUAE::ServerKind::RtgViewport:
        value = Pick({"74 * 640 400 => * 20 * *", "* * * * => * * * *", "0 0 640 480 => 0 0 640 480"});
        break;
    default:
        value = Pick({"", "1"});
    }
    return key + QStringLiteral(" = ") + value;
}

QString ServerTexts::Sampled(const QString& pattern)
{
    qsizetype at = 0;
    return Sampled(pattern, at);
}

// One of the alternatives up to the group's end.
QString ServerTexts::Sampled(const QString& pattern, qsizetype& at)
{
    // Starting with one empty alternative lets an empty pattern, or a side of '|' with nothing on
    // it, give an empty text. Each alternative is sampled although one is kept, because that is
    // what moves the cursor to the group's end.
    QStringList alternatives = {QString()};
    while (at < pattern.size() && pattern[at] != ')') {
        if (pattern[at] == '|') {
            alternatives << QString();
            ++at;
            continue;
        }
        alternatives.last() += Atom(pattern, at);
    }
    return Pick(alternatives);
}

// An atom and its quantifier: a group, a class of characters, an escaped or a plain character.
QString ServerTexts::Atom(const QString& pattern, qsizetype& at)
{
    QStringList choices;
    if (pattern[at] == '(') {
        at += pattern.mid(at, 4) == QLatin1String("(?i:") ? 4
            : pattern.mid(at, 3) == QLatin1String("(?:")  ? 3
                                                          : 1;
        const qsizetype start = at;
        // Three samples from the same start give the quantifier different texts to mix, so
        // "(a|b){2}" can become "ab". Each stops on the same closing bracket, which is stepped
        // over afterwards.
        for (int i = 0; i < 3; ++i) {
            at = start;
            choices << Sampled(pattern, at);
        }
        ++at;
    } else if (pattern[at] == '[') {
        QString set;
        const bool negated = pattern[++at] == '^';
        at += negated ? 1 : 0;
        for (; pattern[at] != ']'; ++at) {
            if (pattern[at] == '\\')
                set += pattern[++at] == 's' ? QChar(' ') : pattern[at] == 'x' ? QChar('a') : pattern[at];
            else if (pattern[at + 1] == '-' && pattern[at + 2] != ']') {
                // "a-c" adds a, b and c. The cursor then moves to the range's last character, and
                // the loop's own step passes it.
                for (char16_t c = pattern[at].unicode(); c <= pattern[at + 2].unicode(); ++c)
                    set += QChar(c);
                at += 2;
            } else
                set += pattern[at];
        }
        ++at;
        // A negated class still needs the loop above to bring the cursor to its closing bracket;
        // what that gathered is replaced by this fixed set.
        if (negated)
            set = QStringLiteral("abcXYZ019_.-");
        for (const QChar c : set)
            choices << QString(c);
    } else if (pattern[at] == '\\') {
        choices << QString(pattern[at + 1]);
        at += 2;
    } else {
        choices << QString(pattern[at++]);
    }
    int least = 1;
    int most = 1;
    if (at < pattern.size() && (pattern[at] == '?' || pattern[at] == '+' || pattern[at] == '*')) {
        least = pattern[at] == '+' ? 1 : 0;
        // Open-ended repeats stop at six, which keeps texts short.
        most = pattern[at] == '?' ? 1 : 6;
        ++at;
    } else if (at < pattern.size() && pattern[at] == '{') {
        const qsizetype end = pattern.indexOf('}', at);
        const QStringList bounds = pattern.mid(at + 1, end - at - 1).split(',');
        least = bounds[0].toInt();
        // A single bound serves as both: "{3}" gives 3 and 3, "{2,5}" gives 2 and 5.
        most = bounds.value(1, bounds[0]).toInt();
        at = end + 1;
    }
    QString made;
    // The draw excludes its upper limit, hence the + 1: for 2 to 5 it adds 0 to 3.
    const int times = least + int(random.bounded(most - least + 1));
    for (int i = 0; i < times; ++i)
        made += Pick(choices);
    return made;
}
