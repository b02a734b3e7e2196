#pragma once

// An attribute that games are described and filtered by, and the options of an option attribute.

#include <QList>
#include <QSharedPointer>
#include <QString>

// One possible value of an option attribute.
struct CatOption {
    qint64 ID = 0;
    qint64 AttrID = 0; // the attribute it belongs to
    QString Key; // fixed name
    QString Label; // the text shown
};

using CatOptionPtr = QSharedPointer<CatOption>;

struct CatAttribute {
    qint64 ID = 0;
    QString Key; // the fixed key code looks attributes up by, such as "year" or "players_max"
    QString Label;
    QString Description;
    qint64 GroupID = -1; // -1: in no group
    QString Level; // carried, never interpreted
    QString ValueType; // "option", "int", "bool" or "text"
    QString Widget; // "none": no control in the filter panel
    bool ShowInFilters = false;
    bool ShowAsColumn = false;
    QList<CatOptionPtr> Options; // in catalogue order
    bool Multi = false; // a game may hold several options; a filter then needs all ticked ones

    // Value type and widget words compare without regard to case.
    bool IsOfType(QLatin1StringView type) const { return ValueType.compare(type, Qt::CaseInsensitive) == 0; }
    bool HasNoWidget() const { return Widget.compare(QLatin1StringView("none"), Qt::CaseInsensitive) == 0; }
};

using CatAttributePtr = QSharedPointer<CatAttribute>;
