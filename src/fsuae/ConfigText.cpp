/*
 * Answers questions about a configuration by scanning its text afresh on each call; nothing is
 * parsed ahead or kept. Settings lines and "#" comment lines are searched separately, as the
 * comments carry values of their own, such as the hot-seat count. PortOff, HotseatShared and
 * ModelNamed build their answers on these scans.
 */
#include "fsuae/ConfigText.h"

#include "fsuae/TextRules.h"

namespace FSUAE {

namespace {

const QLatin1String kFloppyImage("floppy_image_");

// The trimmed text after the "=" of the first comment line whose text begins with the word.
bool CommentValue(const QString& text, QLatin1String word, QString& value)
{
    for (const QString& raw : Rules::SplitLines(text)) {
        const QStringView line = QStringView(raw).trimmed();
        if (!line.startsWith(QLatin1Char('#')))
            continue;
        const QStringView comment = line.mid(1).trimmed();
        // Compares the beginning alone, so "#hotseats = 3" also answers to "hotseat". A matching
        // comment without "=" is passed over and the search goes on.
        if (!comment.startsWith(word, Qt::CaseInsensitive))
            continue;
        const qsizetype equals = comment.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        value = comment.mid(equals + 1).trimmed().toString();
        return true;
    }
    return false;
}

} // namespace

// One line with the pair is enough, even when another line gives the key a different value.
bool ConfigHas(const QString& text, const QString& key, const QString& value)
{
    for (const QString& raw : Rules::SplitLines(text)) {
        const QStringView line = QStringView(raw).trimmed();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        QStringView lineKey;
        QStringView lineValue;
        if (!Rules::SplitSetting(line, lineKey, lineValue))
            continue;
        if (lineKey.compare(key, Qt::CaseInsensitive) == 0
            && lineValue.compare(value, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool ConfigHasKey(const QString& text, const QString& key)
{
    for (const QString& raw : Rules::SplitLines(text)) {
        const QStringView line = QStringView(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        QStringView lineKey;
        QStringView lineValue;
        if (Rules::SplitSetting(line, lineKey, lineValue) && lineKey.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool PortOff(const QString& text, qint64 port)
{
    const QString key = QStringLiteral("joystick_port_%1_mode").arg(port);
    return ConfigHas(text, key, QStringLiteral("none")) || ConfigHas(text, key, QStringLiteral("nothing"));
}

qint64 HotseatOf(const QString& text)
{
    QString value;
    return CommentValue(text, QLatin1String("hotseat"), value) ? Rules::LeadingWhole(value) : 0;
}

bool HotseatShared(const QString& text, qint64 playersMax, qint64 hotseatCount)
{
    // The larger count wins: "#hotseat = 3" with a hotseatCount of 0 gives 3. Beyond one player,
    // the controller is shared if the game takes a single player, or if port 0 is a mouse and port
    // 1 is off.
    if (qMax(HotseatOf(text), hotseatCount) <= 1)
        return false;
    if (playersMax <= 1)
        return true;
    return ConfigHas(text, QStringLiteral("joystick_port_0_mode"), QStringLiteral("mouse"))
        && PortOff(text, 1);
}

QString PlayerFileOf(const QString& text)
{
    QString value;
    // The result can be ignored because value stays empty when no line is found.
    CommentValue(text, QLatin1String("playerfile"), value);
    return value;
}

qint64 FloppyCount(const QString& text)
{
    // Starting at -1 makes a text without filled images give 0. Gaps count: images 0 and 3 alone
    // give 4.
    qint64 highest = -1;
    for (const QString& raw : Rules::SplitLines(text)) {
        const QStringView line = QStringView(raw).trimmed();
        if (!line.startsWith(kFloppyImage, Qt::CaseInsensitive))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || line.mid(equals + 1).trimmed().isEmpty())
            continue;
        // Takes what stands between the prefix and the "=". In "floppy_image_12 = a.adf" the
        // prefix has 13 characters and "=" is at 16, which leaves "12 ".
        highest
            = qMax(highest, Rules::LeadingWhole(line.mid(kFloppyImage.size(), equals - kFloppyImage.size())));
    }
    return highest + 1;
}

QString ConfigBase(const QString& fileName, const QString& name)
{
    if (fileName.isEmpty())
        return name;
    QString base = fileName;
    if (base.endsWith(QLatin1String(".fs-uae"), Qt::CaseInsensitive))
        base.chop(7);
    return base;
}

QStringList ConfigValues(const QString& text, const QString& key)
{
    QStringList values;
    for (const QString& raw : Rules::SplitLines(text)) {
        const QString line = raw.trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A commented-out line keeps its "#" in the key and so does not match a plain key. Empty
        // values and repeats are kept.
        if (equals > 0 && line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            values.append(line.mid(equals + 1).trimmed());
    }
    return values;
}

QString ModelNamed(const QString& text)
{
    QStringList named = ConfigValues(text, QStringLiteral("amiga_model"));
    // An "amiga_model" line with an empty value still counts as found, so "model" is not consulted
    // then.
    if (named.isEmpty())
        named = ConfigValues(text, QStringLiteral("model"));
    return named.value(0);
}

} // namespace FSUAE
