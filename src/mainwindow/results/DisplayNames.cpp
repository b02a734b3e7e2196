/*
 * Derives the texts that stand for a game in lists and labels from its stored name, title name and
 * attributes. StripTags does the cleaning and ShowName remembers its results in a cache the caller
 * owns, while ListName works on display names prepared beforehand. VersionLabel goes the other way
 * and keeps what sets a version apart from its title, falling back to the catalogue's format
 * attribute.
 */
#include "mainwindow/results/DisplayNames.h"

#include "catalogue/Catalog.h"

namespace DisplayNames {

namespace {

// Trimmed, with runs of blanks made one; the fallback when nothing is left.
QString CollapseBlanks(QString text, const QString& fallback = {})
{
    text = text.trimmed();
    // One pass does not look again at what it has just replaced, hence the loop: four blanks
    // become two, then one.
    while (text.contains(QLatin1StringView("  ")))
        text.replace(QLatin1StringView("  "), QLatin1StringView(" "));
    return text.isEmpty() ? fallback : text;
}

} // namespace

QString StripTags(const QString& name)
{
    static constexpr QLatin1StringView kTags[]
        = {QLatin1StringView("(WHD)"), QLatin1StringView("(CD32)"), QLatin1StringView("(CD-ROM)"),
            QLatin1StringView("(CDROM)"), QLatin1StringView("(HD)"), QLatin1StringView("(NTSC)")};
    QString shown = name;
    // Each tag starts with a parenthesis, so a name without one skips the search.
    if (!shown.contains(QLatin1Char('(')))
        return CollapseBlanks(shown, name);
    // A cut can join the pieces of a tag taken out earlier, so the tags are taken out until none is left.
    for (bool cut = true; cut;) {
        cut = false;
        for (const QLatin1StringView tag : kTags) {
            // "(C(HD)D32)" shows why the outer loop is needed: cutting "(HD)" leaves "(CD32)", a
            // tag this pass has already gone by, and the next pass removes it.
            for (qsizetype at = shown.indexOf(tag, 0, Qt::CaseInsensitive); at >= 0;
                 at = shown.indexOf(tag, 0, Qt::CaseInsensitive)) {
                shown.remove(at, tag.size());
                cut = true;
            }
        }
    }
    return CollapseBlanks(shown, name);
}

QString ShowName(std::optional<QHash<QString, QString>>& cache, const QString& name)
{
    if (!cache)
        cache.emplace();
    auto found = cache->constFind(name);
    if (found == cache->cend())
        found = cache->insert(name, StripTags(name));
    return found.value();
}

QString ListName(const CatGame& game, const ListNameParts& parts)
{
    const QString mark = parts.favourite ? QStringLiteral("\u2605 ") : QString();
    // An entry with several versions but an empty title name falls through to the game's own name,
    // as there is no title to show.
    if (parts.versionCount >= 2 && !game.TitleName.isEmpty())
        return mark + parts.titleShown + QStringLiteral("  (") + QString::number(parts.versionCount)
            + QStringLiteral(" versions)");
    return mark + (parts.sameShown > 1 ? game.Name : parts.nameShown);
}

QString VersionLabel(const CatGame& game, const Catalog* cat)
{
    QStringView rest = game.Name;
    // With the title "Foo", the name "Foo (1990)(PAL)" leaves " (1990)(PAL)", which splits at the
    // parentheses into "1990" and "PAL" and gives "1990 · PAL". Blank pieces and a lone dash
    // between parts are dropped.
    if (!game.TitleName.isEmpty() && rest.startsWith(game.TitleName, Qt::CaseInsensitive))
        rest = rest.mid(game.TitleName.size());
    QString pieces = rest.toString();
    pieces.replace(QLatin1Char('('), QLatin1Char('|')).replace(QLatin1Char(')'), QLatin1Char('|'));
    QStringList kept;
    for (const QStringView piece : QStringView(pieces).split(QLatin1Char('|'))) {
        const QStringView trimmed = piece.trimmed();
        if (!trimmed.isEmpty() && trimmed != QLatin1StringView("-"))
            kept.append(trimmed.toString());
    }
    if (!kept.isEmpty())
        return kept.join(QStringLiteral(" \u00B7 "));
    // Reached when the name adds nothing to the title. Without a catalogue or a format attribute
    // the text stays empty and counts as a floppy.
    const CatAttribute* format = cat ? cat->Attr(QStringLiteral("format")) : nullptr;
    const QString text = format ? cat->ValueText(game, *format) : QString();
    if (text.isEmpty() || text.contains(QLatin1StringView("floppy"), Qt::CaseInsensitive))
        return QStringLiteral("Floppy Disk");
    return text;
}

QString YearText(const Catalog& cat, const CatGame& game)
{
    const qint64 year = cat.MaxOf(game, QStringLiteral("year"));
    return year > 0 ? QString::number(year) : QString();
}

} // namespace DisplayNames
