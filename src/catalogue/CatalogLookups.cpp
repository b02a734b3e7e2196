/*
 * Records timing marks, compares games for sorting, and finds settings and attributes by keys
 * passed through LowerKey.
 */
#include "catalogue/Catalog.h"

#include "catalogue/CatalogText.h"
#include "platform/platform.h"

void Catalog::Mark(const QString& label)
{
    // The two lists run in parallel, entry n of one belonging to entry n of the other, so they
    // must grow together.
    Timings.append(label);
    TimingAt.append(Platform::MicrosecondClock());
}

bool Catalog::StartsAlphaNum(QStringView text)
{
    if (text.isEmpty())
        return false;
    const char16_t c = text.front().unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Names starting with anything but an ASCII letter or digit come first: "!Zap" and "Élan" stand
// before "Abc". Equal sort names are settled by Name, and 0 means that both agree apart from case.
int Catalog::CompareGames(const CatGame& a, const CatGame& b)
{
    const bool aPlain = StartsAlphaNum(a.SortName);
    const bool bPlain = StartsAlphaNum(b.SortName);
    if (aPlain != bPlain)
        return aPlain ? 1 : -1;
    int order = a.SortName.compare(b.SortName, Qt::CaseInsensitive);
    if (order == 0)
        order = a.Name.compare(b.Name, Qt::CaseInsensitive);
    return (order > 0) - (order < 0);
}

QString Catalog::Setting(const QString& key, const QString& fallback) const
{
    // An entry stored empty counts as unset.
    const QString value = Settings.value(CatalogText::LowerKey(key));
    return value.isEmpty() ? fallback : value;
}

const CatAttribute* Catalog::Attr(const QString& key) const
{
    const auto found = AttrByKey.constFind(CatalogText::LowerKey(key));
    return found == AttrByKey.cend() ? nullptr : found.value().data();
}
