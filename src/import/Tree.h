#pragma once

// The file-system items of an installation folder as the import sees them. Everything in an older
// installation is treated as hostile: a link is followed only when it ends inside that folder and does
// not loop, only plain files and folders count, and names are matched without regard to case, as the
// older installation may come from a system that ignores case. Safe on any thread.

#include <QList>
#include <QString>
#include <QStringList>

namespace Import {

// Folders are opened at most this many levels below an item's folder.
inline constexpr int kMaxDepth = 16;

enum class Kind { Missing, File, Folder, Refused };

struct Item {
    QString path; // as reached, through links; empty for none
    Kind kind = Kind::Missing;
    QString reason; // why it is refused
    QString real; // the canonical path of a file or folder

    bool None() const { return path.isEmpty(); }
    bool Exists() const { return kind == Kind::File || kind == Kind::Folder; }
    bool IsFolder() const { return kind == Kind::Folder; }
};

// The real paths of the folders entered on the way down, for telling a link that loops.
using Chain = QStringList;

class Tree {
public:
    // A tree rooted at the folder; `confined`: links must end inside it (the older installation).
    Tree(const QString& root, bool confined);

    Item Root() const;
    QString RootPath() const { return root; }

    // What the path is, its links checked against the root and the chain.
    Item Look(const QString& path, const Chain& chain = {}) const;

    // The child of that name: an entry of exactly that name, else the first whose name differs only in
    // case, else the missing item of that name. None when the name is not one plain name.
    Item Child(const Item& folder, const QString& name, const Chain& chain = {}) const;

    // The folder's entries in the order the system lists them. False when listing failed part-way;
    // the entries listed until then are kept.
    bool Entries(const Item& folder, const Chain& chain, QList<Item>& entries) const;

    // What the pattern ("FS-UAE/Floppies/*", "FS-UAE/Data/Settings.ini") names below the root,
    // creating nothing: a last "*" stands for the folder before it. None when a file stands where a
    // folder is needed or a part is refused.
    Item Walk(const QString& pattern) const;

    // The path relative to the root, with "/" between its parts.
    QString Relative(const QString& path) const;

private:
    QString root;
    QString realRoot;
    bool confined;
};

// True when the path is the folder or lies inside it (both canonical, "/" separated).
bool Inside(const QString& folder, const QString& path);

// The canonical path of an existing item; empty when it has none.
QString RealPath(const QString& path);

} // namespace Import
