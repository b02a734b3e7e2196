/*
 * Turns rumble rules into data and evaluates them. CollectLines lifts the rules out of a
 * configuration's comment lines, and Parse sorts them by keyword into a Script, silently dropping
 * lines it cannot use. A watch keeps its command as plain text, which ParseCommand decodes
 * separately; Fires decides from two successive values whether a watch's condition is met. Numbers
 * are read leniently: what does not parse becomes 0 instead of an error.
 */
#include "input/RumbleScript.h"

#include <QRegularExpression>

#include <algorithm>

namespace Rumble {

namespace {

constexpr int kDefaultMs = 1000;

QStringList Tokens(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

bool ReadCondition(const QString& word, Condition& condition)
{
    static const QStringList words{QStringLiteral("dec"), QStringLiteral("inc"), QStringLiteral("change"),
        QStringLiteral("eq"), QStringLiteral("below"), QStringLiteral("above")};
    // The position found is cast to the enum, so the list's order has to match Condition's
    // declaration.
    const qsizetype at = words.indexOf(word.toLower());
    if (at < 0)
        return false;
    condition = Condition(at);
    return true;
}

bool ReadMark(const QStringList& tokens, Mark& mark)
{
    // Bytes may be written apart or together: "12 34" and "1234" give the same pattern.
    const QString digits = tokens.mid(2).join(QString());
    // At least two bytes, whole bytes only, and no more than kMaxPattern of them.
    if (digits.size() < 4 || digits.size() % 2 != 0 || digits.size() / 2 > kMaxPattern)
        return false;
    QByteArray bytes(digits.size() / 2, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const QString pair = digits.mid(2 * i, 2);
        if (!IsHex(pair))
            return false;
        bytes[i] = char(pair.toUInt(nullptr, 16));
    }
    mark = {HexValue(tokens[1]), bytes};
    return true;
}

// Needs at least five tokens, which Parse checks; tokens[4] is read here without a further test.
bool ReadWatch(const QStringList& tokens, Watch& watch)
{
    const QString size = tokens[2].toLower();
    if (size == QLatin1String("b"))
        watch.size = 1;
    else if (size == QLatin1String("w"))
        watch.size = 2;
    else if (size == QLatin1String("l"))
        watch.size = 4;
    else
        return false;
    if (!ReadCondition(tokens[3], watch.condition))
        return false;
    // The command starts one token later when the condition takes a value: in "watch $10 b below 5
    // vib 50" the 5 is token 4 and the command is "vib 50".
    qsizetype commandAt = 4;
    if (watch.condition == Condition::Eq || watch.condition == Condition::Below
        || watch.condition == Condition::Above) {
        const QString value = tokens[4];
        // "$10" is 16 here and "10" is ten, while the offset below is read as hexadecimal with or
        // without "$".
        watch.value = value.startsWith(QLatin1Char('$')) ? HexValue(value) : value.toLongLong();
        commandAt = 5;
    }
    // Catches a condition with a value but no command after it, which the five-token check lets
    // through.
    if (tokens.size() <= commandAt)
        return false;
    watch.offset = HexValue(tokens[1]);
    watch.command = tokens.mid(commandAt).join(QLatin1Char(' '));
    return true;
}

int Level(const QString& word)
{
    // Clamped in 64 bits before narrowing: "150" gives 100, and a word that is no number gives 0.
    return int(std::clamp<qint64>(word.toLongLong(), 0, 100));
}

} // namespace

QStringList CollectLines(const QString& configText)
{
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList rules;
    for (const QString& raw : configText.split(breaks)) {
        const QString line = raw.trimmed();
        if (!line.startsWith(QLatin1Char('#')))
            continue;
        const QString rest = line.mid(1).trimmed();
        if (!rest.startsWith(QLatin1String("rumble"), Qt::CaseInsensitive))
            continue;
        // Whatever stands between "rumble" and the first "=" is ignored.
        const qsizetype equals = rest.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        QString rule = rest.mid(equals + 1).trimmed();
        // Only "#" with a blank on both sides starts a trailing comment.
        const qsizetype comment = rule.indexOf(QLatin1String(" # "), 1);
        if (comment > 0)
            rule = rule.left(comment).trimmed();
        if (!rule.isEmpty())
            rules.append(rule);
    }
    return rules;
}

Script Parse(const QStringList& rules)
{
    Script script;
    for (const QString& rule : rules) {
        const QStringList tokens = Tokens(rule);
        if (tokens.isEmpty())
            continue;
        const QString keyword = tokens[0].toLower();
        if (keyword == QLatin1String("pad") && tokens.size() >= 2) {
            // A later pad line replaces an earlier one; "7" becomes 3.
            script.pad = int(std::clamp<qint64>(tokens[1].toLongLong(), 0, 3));
        } else if (keyword == QLatin1String("find") && tokens.size() >= 3
            && script.finds.size() < kMaxFinds) {
            Mark mark;
            if (ReadMark(tokens, mark))
                script.finds.append(mark);
        } else if (keyword == QLatin1String("watch") && tokens.size() >= 5
            && script.watches.size() < kMaxWatches) {
            Watch watch;
            if (ReadWatch(tokens, watch))
                script.watches.append(watch);
        }
    }
    return script;
}

bool IsHex(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]+$"));
    return hex.match(text).hasMatch();
}

qint64 HexValue(const QString& text)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1Char('$')))
        digits.remove(0, 1);
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits.remove(0, 2);
    // Also turns down signs, which toLongLong would accept, so the result is never negative.
    if (!IsHex(digits))
        return 0;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, 16);
    // Digits too large for 63 bits give 0, which callers cannot tell from a written zero.
    return ok ? value : 0;
}

bool Fires(Condition condition, qint64 before, qint64 now, qint64 value)
{
    switch (condition) {
    case Condition::Dec:
        return now < before;
    case Condition::Inc:
        return now > before;
    case Condition::Change:
        return now != before;
    // Looks at the current value alone, so it holds at every comparison while the value stays
    // equal.
    case Condition::Eq:
        return now == value;
    // Fires on the crossing only: with value 10, going from 12 to 9 fires, and from 9 to 8 does
    // not.
    case Condition::Below:
        return now < value && before >= value;
    case Condition::Above:
        return now > value && before <= value;
    }
    return false;
}

Command ParseCommand(const QString& text)
{
    const QStringList words = Tokens(text.trimmed());
    Command command;
    if (words.isEmpty())
        return command;
    const QString verb = words[0].toLower();
    if (verb == QLatin1String("stop")) {
        command.kind = Command::Kind::Stop;
    } else if (verb == QLatin1String("vib") && words.size() >= 2) {
        command.kind = Command::Kind::Vibrate;
        command.left = Level(words[1]);
        // One level serves both motors: "vib 60" gives 60 and 60 for the default 1000 ms.
        command.right = words.size() >= 3 ? Level(words[2]) : command.left;
        const qint64 ms = words.size() >= 4 ? words[3].toLongLong() : 0;
        // A missing, zero or negative time becomes 1000, and 70000 is cut to 65535; the comparison
        // is done in 64 bits before narrowing.
        command.ms = ms < 1 || ms > 65535 ? (ms < 1 ? kDefaultMs : 65535) : int(ms);
    }
    return command;
}

} // namespace Rumble
