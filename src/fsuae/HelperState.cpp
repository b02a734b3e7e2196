/*
 * Reads the device helper's output in two steps: `LineCutter` joins chunks of bytes into whole
 * lines, and `ReadStateLine` sorts one line into its kind and values. Only the cutter keeps state
 * between calls.
 */
#include "fsuae/HelperState.h"

#include "fsuae/TextRules.h"

namespace FSUAE {

StateLine ReadStateLine(const QString& line)
{
    StateLine read;
    if (line.startsWith(QLatin1Char('#'))) {
        read.kind = StateLine::Comment;
        read.noDevice = line.contains(QLatin1String("No devices matched"), Qt::CaseInsensitive);
        return read;
    }
    const QStringList words = line.split(QLatin1Char(' '));
    if (words.size() < 2)
        return read;
    const QLatin1String keys[] = {QLatin1String("buttons"), QLatin1String("hats"), QLatin1String("axes")};
    const StateLine::Kind kinds[] = {StateLine::Buttons, StateLine::Hats, StateLine::Axes};
    for (qsizetype i = 0; i < words.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            if (words[i].compare(keys[k], Qt::CaseInsensitive) != 0)
                continue;
            read.kind = kinds[k];
            // Double blanks leave empty words, which must not count as zeros: "axes  5 -3" gives 5
            // and -3.
            for (qsizetype v = i + 1; v < words.size(); ++v)
                if (!words[v].isEmpty())
                    read.values.append(Rules::LeadingWhole(words[v]));
            return read;
        }
    }
    return read;
}

QStringList LineCutter::Add(const QByteArray& data)
{
    QStringList lines;
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = data.indexOf('\n', from);
        if (end < 0)
            break;
        if (!dropping && pending.size() + (end - from) <= kMaxLine) {
            // Bytes are decoded only once the line is whole, so a UTF-8 character split between
            // two chunks survives.
            pending.append(data.mid(from, end - from));
            lines.append(QString::fromUtf8(pending).trimmed());
        }
        pending.clear();
        dropping = false;
        from = end + 1;
    }
    if (!dropping)
        pending.append(data.mid(from));
    // An unfinished line already too long is forgotten at once, and `dropping` makes later chunks
    // skip its remainder until a line feed.
    if (pending.size() > kMaxLine) {
        pending.clear();
        dropping = true;
    }
    return lines;
}

void LineCutter::Clear()
{
    pending.clear();
    dropping = false;
}

} // namespace FSUAE
