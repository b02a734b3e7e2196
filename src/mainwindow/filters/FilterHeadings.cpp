/*
 * Holds the open or closed state of each heading under a text key and turns the whole set into the
 * settings text and back. The hash answers lookups, while the separate key list fixes the order in
 * which the text is written. Load, IsClosed and Flip all store through Set, which keeps the two in
 * step.
 */
#include "mainwindow/filters/FilterHeadings.h"

void FilterHeadings::Load(const QString& text)
{
    order.clear();
    closed.clear();
    for (const QStringView item : QStringView(text).split(QLatin1Char(','))) {
        const QList<QStringView> parts = item.split(QLatin1Char('='));
        if (parts.size() != 2 || parts[0].size() < 2)
            continue;
        Set(parts[0].toString(), parts[1] == QLatin1StringView("1"));
    }
}

QString FilterHeadings::Text() const
{
    QStringList items;
    items.reserve(order.size());
    for (const QString& key : order)
        items.append(key + (closed.value(key) ? QStringLiteral("=1") : QStringLiteral("=0")));
    return items.join(QLatin1Char(','));
}

bool FilterHeadings::IsClosed(const QString& key, bool defaultClosed)
{
    const auto found = closed.constFind(key);
    if (found != closed.cend())
        return found.value();
    Set(key, defaultClosed);
    return defaultClosed;
}

void FilterHeadings::Flip(const QString& key)
{
    // An unseen key counts as open here, so its first flip stores it as closed.
    Set(key, !closed.value(key, false));
}

void FilterHeadings::Set(const QString& key, bool isClosed)
{
    // A repeated key keeps its first place and takes the last value: "g5=1,a2=0,g5=0" loads as g5
    // open, then a2 open.
    if (!closed.contains(key))
        order.append(key);
    closed.insert(key, isClosed);
}
