#pragma once

// What the import left alone on purpose, and why: the report lists each.

#include <QList>
#include <QString>

namespace Import {

struct Refusal {
    QString path;
    QString reason;
};
using Refusals = QList<Refusal>;

// The name with its control characters replaced, fit to be shown in a question or a report line.
QString Shown(const QString& name);

} // namespace Import
