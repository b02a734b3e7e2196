#pragma once

// Names in the controller menus compare without regard to letter case.

#include <QString>

inline bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
