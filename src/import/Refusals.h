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

// Why an entry of that name cannot be made here: a backslash, which the older installation's system
// may have read as a folder separator, or a control character.
QString NameRefusal(const QString& name);

} // namespace Import
