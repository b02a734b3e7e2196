#include "fsuae/ServerKeys.h"

#include "fsuae/Shortcuts.h"

namespace FSUAE {

namespace {

// The key without its modifier, ShortcutMods' longest that the key begins with.
QString BareKey(const QString& key)
{
    QString bare = key;
    for (const QString& mod : ShortcutMods()) {
        if (key.startsWith(mod) && key.size() - mod.size() < bare.size())
            bare = key.mid(mod.size());
    }
    return bare;
}

} // namespace

bool ServerKeyReserved(const QString& key)
{
    const QString lower = key.toLower();
    if (lower.startsWith(QLatin1String("mod_")))
        return true;
    const QString bare = BareKey(lower);
    return bare == QLatin1String("f11") || bare == QLatin1String("f12") || !ShortcutReserved(lower).isEmpty()
        || ShortcutDefaultKeys().contains(lower, Qt::CaseInsensitive);
}

} // namespace FSUAE
