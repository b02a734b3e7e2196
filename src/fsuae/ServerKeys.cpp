#include "fsuae/ServerKeys.h"

#include "fsuae/Shortcuts.h"

namespace FSUAE {

namespace {

// The keys FS-UAE's own key map binds to its actions with no modifier of their own, which it then binds
// under every modifier.
const char* const kOwnKeys[] = {
    "f11", "f12", "pause", "print", "mute", "volumeup", "volumedown", "audioplay", "audionext", "audioprev"};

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

bool OwnKey(const QString& bare)
{
    for (const char* own : kOwnKeys) {
        if (bare == QLatin1String(own))
            return true;
    }
    return false;
}

} // namespace

bool ServerKeyReserved(const QString& key)
{
    const QString lower = key.toLower();
    if (lower.startsWith(QLatin1String("mod_")))
        return true;
    return OwnKey(BareKey(lower)) || !ShortcutReserved(lower).isEmpty()
        || ShortcutDefaultKeys().contains(lower, Qt::CaseInsensitive)
        || ShortcutKeysInForce().contains(lower);
}

} // namespace FSUAE
