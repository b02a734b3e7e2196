#pragma once

// The import's report: per item what was copied, kept, found identical and refused, each refusal with
// its reason. Written as `import-report.txt` in the user data folder at the end of every copy.

#include "import/Refusals.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Import {

class Report {
public:
    void Begin(const QString& title, const QString& from);

    void Copied(const QString& path) { Last().copied.append(Shown(path)); }
    void Kept(const QString& path) { Last().kept.append(Shown(path)); }
    void Identical(const QString& path) { Last().identical.append(Shown(path)); }
    void Failed(const QString& path, const QString& reason) { Last().failed.append({Shown(path), reason}); }
    // The item's refusals go here while it is copied.
    Refusals& Refused() { return Last().refused; }

    // Whether the item begun last copied anything.
    bool ItemCopied() const { return !items.isEmpty() && !items.last().copied.isEmpty(); }
    qsizetype RefusedCount() const;
    QString Text() const;

    // Writes the report into the file in one step; false when it could not be written.
    bool Save(const QString& file) const;

    // `import-report.txt` in the user data folder.
    static QString File();

private:
    struct ItemReport {
        QString title;
        QStringList copied;
        QStringList kept;
        QStringList identical;
        Refusals failed;
        Refusals refused;
    };
    ItemReport& Last();

    QString from;
    QList<ItemReport> items;
};

} // namespace Import
