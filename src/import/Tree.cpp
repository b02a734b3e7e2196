/*
 * Looks up and lists file-system items and decides which links may be followed. Look classifies a
 * single path; Root, Child and Entries build on it, and Walk goes down a pattern by repeated calls
 * of Child. The chain, which the caller extends with each folder it enters, lets Look tell a link
 * that leads back to an open folder.
 */
#include "import/Tree.h"

#include "app/App.h"
#include "fsuae/Folders.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace Import {

namespace fs = std::filesystem;

namespace {

fs::path FsPath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString FromFs(const fs::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

QString Join(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

Item Refused(const QString& path, const QString& reason)
{
    return {path, Kind::Refused, reason, {}};
}

} // namespace

bool Inside(const QString& folder, const QString& path)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    if (path == folder)
        return true;
    // The added slash keeps "/old/Games2" from counting as inside "/old/Games".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

QString RealPath(const QString& path)
{
    std::error_code failure;
    const fs::path real = fs::canonical(FsPath(path), failure);
    return failure ? QString() : FromFs(real);
}

Tree::Tree(const QString& root, bool confined)
    : root(root)
    , realRoot(RealPath(root))
    , confined(confined)
{
}

Item Tree::Root() const
{
    return Look(root);
}

Item Tree::Look(const QString& path, const Chain& chain) const
{
    if (path.isEmpty())
        return {};
    std::error_code failure;
    const fs::path at = FsPath(path);
    // This looks at the link itself and not at its end, so a link that leads nowhere is refused
    // with a reason below and not taken for a missing item.
    const fs::file_status own = fs::symlink_status(at, failure);
    if (failure || !fs::exists(own))
        return {path, Kind::Missing, {}, {}};
    fs::file_status status = own;
    QString real;
    if (fs::is_symlink(own)) {
        const fs::path end = fs::canonical(at, failure);
        if (failure == std::errc::too_many_symbolic_link_levels)
            return Refused(path, QStringLiteral("the link loops"));
        if (failure)
            return Refused(path, QStringLiteral("the link leads nowhere"));
        real = FromFs(end);
        // Only links are checked here, and only the last part of the path, so a caller must come
        // down through items that Look has accepted. An empty realRoot holds nothing, so a
        // confined tree then refuses every link.
        if (confined && !Inside(realRoot, real))
            return Refused(path, QStringLiteral("the link leads out of the older folder"));
        status = fs::status(at, failure);
        if (failure)
            return Refused(path, QStringLiteral("the link leads nowhere"));
        if (fs::is_directory(status)) {
            // A folder link loops when its target is already open, or when it holds the folder the
            // link lies in: "/old/a/b/up" leading to "/old/a" is refused even with an empty chain.
            const QString holder = RealPath(FromFs(at.parent_path()));
            if (chain.contains(real) || Inside(real, holder))
                return Refused(path, QStringLiteral("the link loops"));
        }
    } else {
        real = RealPath(path);
    }
    if (fs::is_regular_file(status))
        return {path, Kind::File, {}, real};
    if (fs::is_directory(status))
        return {path, Kind::Folder, {}, real};
    return Refused(path, QStringLiteral("not a plain file or folder"));
}

Item Tree::Child(const Item& folder, const QString& name, const Chain& chain) const
{
    if (folder.None() || !FSUAE::PlainName(name))
        return {};
    const QString exact = Join(folder.path, name);
    Item child = Look(exact, chain);
    // The folder is listed only when the exact name is missing, so a refused entry of that exact
    // name stays refused and no other spelling takes its place.
    if (child.kind != Kind::Missing || !folder.IsFolder())
        return child;
    std::error_code failure;
    for (fs::directory_iterator it(FsPath(folder.path), failure), end; !failure && it != end;
         it.increment(failure)) {
        const QString entry = FromFs(it->path().filename());
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return Look(Join(folder.path, entry), chain);
    }
    return child;
}

bool Tree::Entries(const Item& folder, const Chain& chain, QList<Item>& entries) const
{
    std::error_code failure;
    fs::directory_iterator it(FsPath(folder.path), failure);
    for (const fs::directory_iterator end; !failure && it != end; it.increment(failure)) {
        const fs::path name = it->path().filename();
        const QString path = Join(folder.path, FromFs(name));
        // Such a name reads back as another one, so the entry could be neither looked at nor copied.
        if (QFile::encodeName(FromFs(name)).toStdString() != name.native())
            entries.append(Refused(path, QStringLiteral("the name is not valid UTF-8")));
        else
            entries.append(Look(path, chain));
    }
    return !failure;
}

Item Tree::Walk(const QString& pattern) const
{
    LAST_STEP("ImportWindow.Walk");
    Item current = Root();
    Chain chain;
    // Missing parts do not end the walk: Child goes on joining names, so the result is a missing
    // item with the full path.
    for (const QString& part : pattern.split(QLatin1Char('/'))) {
        if (current.None() || current.kind == Kind::Refused)
            return {};
        if (part == QLatin1String("*"))
            return current;
        if (current.kind == Kind::File)
            return {};
        if (current.IsFolder())
            chain.append(current.real);
        current = Child(current, part, chain);
    }
    return current.kind == Kind::Refused ? Item{} : current;
}

QString Tree::Relative(const QString& path) const
{
    if (path == root)
        return {};
    // With the root "/old", "/old/Data/a" loses five characters and gives "Data/a"; a path outside
    // the root comes back unchanged.
    if (Inside(root, path))
        return path.mid(root.size() + (root.endsWith(QLatin1Char('/')) ? 0 : 1));
    return path;
}

} // namespace Import
