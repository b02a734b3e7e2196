/*
 * Keeps the player's name-tag valid and ticks off the first-run marks, both held as text in the
 * settings. NameTag ties the tag rules together: it cleans what is stored, draws and stores a
 * random tag when nothing is left, and pads the result.
 */
#include "options/NameTags.h"

#include "core/Prefs.h"

#include <QRandomGenerator>
#include <QStringList>

namespace Options {

namespace {

const QString kNameTag = QStringLiteral("nametag");
const QString kSetupTodo = QStringLiteral("setup_todo");

bool TagCharacter(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

} // namespace

QString CleanTag(const QString& text)
{
    QString tag;
    // Other characters are skipped, not replaced: "a!b-cd" gives "abc".
    for (const QChar c : text) {
        if (!TagCharacter(c.unicode()))
            continue;
        tag += c;
        if (tag.size() == 3)
            break;
    }
    return tag;
}

QString PadTag(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString padded = text;
    while (padded.size() < 3)
        padded += QLatin1Char('_');
    return padded;
}

QString RandomTag()
{
    QRandomGenerator* random = QRandomGenerator::global();
    QString tag;
    // The upper bound is excluded, so this gives A to Z and 0 to 9.
    tag += QChar(u'A' + random->bounded(26));
    tag += QChar(u'0' + random->bounded(10));
    tag += QChar(u'0' + random->bounded(10));
    return tag;
}

QString NameTag()
{
    QString tag = CleanTag(Prefs::Read(kNameTag, QString()));
    if (tag.isEmpty()) {
        tag = RandomTag();
        Prefs::Write(kNameTag, tag);
    }
    // The padding is not stored: a stored "x" is returned as "x__" and stays "x".
    return PadTag(tag);
}

bool SetupTodo(const QString& word)
{
    // The added spaces make the search match whole words, also at both ends: " tag map " holds "
    // map " but not " ma ".
    const QString words = QLatin1Char(' ') + Prefs::Read(kSetupTodo, QString()) + QLatin1Char(' ');
    return words.contains(QLatin1Char(' ') + word + QLatin1Char(' '), Qt::CaseInsensitive);
}

int SetupTodoCount()
{
    return (SetupTodo(QStringLiteral("tag")) ? 1 : 0) + (SetupTodo(QStringLiteral("map")) ? 1 : 0);
}

bool SetupDone(const QString& word)
{
    if (!SetupTodo(word))
        return false;
    QStringList kept;
    for (const QString& piece :
        Prefs::Read(kSetupTodo, QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (piece.compare(word, Qt::CaseInsensitive) != 0)
            kept.append(piece);
    }
    Prefs::Write(kSetupTodo, kept.join(QLatin1Char(' ')));
    return true;
}

} // namespace Options
