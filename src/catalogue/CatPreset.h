#pragma once

// A ready-made filter of the catalogue and its rules.

#include <QList>
#include <QSharedPointer>
#include <QString>

// One rule of a preset. Operators: "is", "is_not", "has", "min", "max".
struct CatRule {
    qint64 AttrID = 0;
    QString Op;
    qint64 OptID = 0; // 0: the rule names no option
    bool HasInt = false;
    qint64 IntValue = 0; // 0 unless HasInt
};

struct CatPreset {
    qint64 ID = 0;
    QString Label;
    bool IsDefault = false;
    QList<CatRule> Rules; // in rule order
};

using CatPresetPtr = QSharedPointer<CatPreset>;
