/*
 * Works out the addresses at which a game's picture may lie, and how many pictures to reckon with.
 * A preferred folder comes first, followed either by three layouts below the game's own base or by
 * the templates from the settings, never by both. Each candidate goes through the same check
 * before it is listed. Nothing is fetched here, so a listed address need not exist.
 */
#include "catalogue/Catalog.h"

#include "catalogue/CatalogDefaults.h"
#include "catalogue/CatalogText.h"
#include "core/WebBase.h"

#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace {

// A URL component with its slashes kept as path separators.
QString PathComponent(const QString& text)
{
    // A "%2F" already in the text is encoded to "%252F" and so does not become a slash. Braces are
    // encoded too, so a name cannot bring in a template placeholder.
    return QString::fromLatin1(QUrl::toPercentEncoding(text))
        .replace(QStringLiteral("%2F"), QStringLiteral("/"));
}

// Needs a non-empty name. "doom" gives "D", while "1942" and "Élan" give "0".
QString LetterOf(const QString& name)
{
    const QChar first = name.front();
    const char16_t c = first.unicode();
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return QString(first.toUpper());
    return QStringLiteral("0");
}

bool IsWebAddress(const QString& address)
{
    return address.startsWith(QLatin1StringView("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1StringView("https://"), Qt::CaseInsensitive);
}

} // namespace

QStringList Catalog::ImageUrls(
    const CatGame& game, const QString& suffix, const QString& preferredFolder) const
{
    QStringList urls;
    if (game.ImageName.isEmpty())
        return urls;
    // Pictures are fetched from the web only: an address of any other kind is never offered, nor one
    // that the name ("../") leads out of the folder it was put in.
    // Addresses on the maker's site follow the site base when one is set (a stand-in, a mirror).
    const auto add = [&urls](const QString& folder, const QString& candidate, bool once) {
        const QString address = Net::OnSite(candidate, CatalogDefaults::kSiteBase);
        // The folder test takes the address as it was before OnSite, because the folder has not
        // been through OnSite either.
        if (IsWebAddress(address) && Net::StaysBelow(candidate, folder) && !(once && urls.contains(address)))
            urls.append(address);
    };

    const QString file = PathComponent(game.ImageName + suffix + QStringLiteral(".png"));
    if (!preferredFolder.isEmpty())
        add(preferredFolder, preferredFolder + file, false);
    const QString letter = LetterOf(game.ImageName);
    const QString name = PathComponent(game.ImageName);

    if (!game.ImageBase.isEmpty()) {
        const QString& own = game.ImageBase;
        // For "Doom" with the suffix "-2" the three are D/Doom/Doom-2.png, D/Doom-2.png and
        // Doom-2.png. The base is joined as it stands, so it has to end in a slash.
        add(own, own + letter + QLatin1Char('/') + name + QLatin1Char('/') + file, false);
        add(own, own + letter + QLatin1Char('/') + file, false);
        add(own, own + file, false);
        return urls;
    }

    const QString base = Setting(QStringLiteral("picture_main_url"), CatalogDefaults::kPictureMainUrl);
    const QString secondary
        = Setting(QStringLiteral("picture_secondary_url"), CatalogDefaults::kPictureSecondaryUrl);
    const QString list
        = CatalogText::Is(game.Folder, "single-player/") ? QStringLiteral("single-player/") : QString();
    QString templates = Setting(QStringLiteral("picture_paths"), CatalogDefaults::kPicturePaths);
    templates.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral("|"));
    // The order matters: {base} goes in first, so other placeholders inside that setting are
    // filled as well, while those inside the secondary address stay as they are.
    const auto filled = [&](QString text) {
        return text.replace(QStringLiteral("{base}"), base)
            .replace(QStringLiteral("{list}"), list)
            .replace(QStringLiteral("{letter}"), letter)
            .replace(QStringLiteral("{name}"), name)
            .replace(QStringLiteral("{file}"), file)
            .replace(QStringLiteral("{secondary}"), secondary);
    };
    // In a template with neither placeholder the search gives -1, for which left returns the whole
    // text as the folder.
    static const QRegularExpression namePlace(QStringLiteral("\\{(name|file)\\}"));
    for (const QStringView piece : QStringView(templates).split(QLatin1Char('|'))) {
        const QString address = piece.trimmed().toString();
        if (address.isEmpty())
            continue;
        // The folder is what comes before the name.
        add(filled(address.left(address.indexOf(namePlace))), filled(address), true);
    }
    return urls;
}

qint64 Catalog::PictureCountFor(const CatGame& game) const
{
    qint64 count = game.PictureCount;
    // A negative count makes the setting decide.
    if (count < 0) {
        const QString fallback
            = Setting(QStringLiteral("pictures_max_default"), CatalogDefaults::kPicturesMaxDefault);
        // Clamped before the cast, since converting a double beyond the range of qint64 is
        // undefined. A setting read as 12.7 gives 12.
        count = qint64(std::trunc(std::clamp(CatalogText::LeadingNumber(fallback), -1.0, 1e6)));
    }
    // A count of 0 becomes 1 and one of 45 becomes 30.
    return std::clamp<qint64>(count, 1, 30);
}
