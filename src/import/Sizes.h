#pragma once

// Measuring an item of an installation and writing sizes for the user.

#include "import/Refusals.h"
#include "import/Tree.h"

#include <atomic>

namespace Import {

// At most this many entries of one item are measured or copied.
inline constexpr qint64 kMaxEntries = 200'000;

// What one item's walk may still do: the stop request, the entries it may still open, and where its
// refusals go (nowhere when null). One budget per item.
struct Budget {
    const std::atomic<bool>* stop = nullptr;
    qint64 limit = kMaxEntries;
    qint64 used = 0;
    Refusals* refused = nullptr;

    bool Stopped() const { return stop && stop->load(); }
    // Takes one entry; false, with the refusal noted once, when the item has used up its entries.
    bool Take(const Tree& tree, const QString& path);
    void Refuse(const Tree& tree, const Item& item);
    void Refuse(const Tree& tree, const QString& path, const QString& reason);
};

// The size in bytes of a file, or of everything inside a folder (folders opened to the depth of
// kMaxDepth below the item, links by the tree's rules); -1 for none or a missing item. Stops at the
// next entry once the stop request is raised; an error while listing ends that folder's count.
qint64 FolderSize(const Tree& tree, const Item& item, int depth, Budget& budget, Chain chain = {});

// The size for the user in units of 1,024: "-", "N bytes", "N.N KB", "N.N MB", "N.NN GB".
QString SizeText(qint64 bytes);

// A moment (seconds since 1970) in this computer's time zone as "yyyy-MM-dd HH:mm:ss"; "no date" for 0
// or less.
QString DateText(double seconds);

} // namespace Import
