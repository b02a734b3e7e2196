#pragma once

// The user's own FS-UAE configurations: the ".fs-uae" files in FS-UAE's `Configurations` folder and
// down to three folders below it, each a game record that plays on this computer only. A file keeps
// its record (and its id, -1,000,001 downwards) for the whole run, so that a rescan changes nothing
// the result list or the pictures hold on to. User-interface thread.

#include "catalogue/CatGame.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class OwnConfigs {
public:
    // Walks the folder anew; a missing folder gives no games.
    QList<CatGamePtr> Scan(const QString& configurationsFolder);

private:
    void ScanIn(const QString& folder, const QString& prefix, QList<CatGamePtr>& games, int depth);
    CatGamePtr RecordFor(const QString& path, const QString& fileName, const QString& prefix);

    QHash<QString, CatGamePtr> byPath;
    qint64 nextId = 0;
};

// The forms of a name under which an own configuration's pictures are looked for: the name, then
// without a leading "The " or trailing ", The", and with either.
QStringList LocalNameForms(const QString& name);

// The facts lines of an own configuration: where its file lies, that it plays here only, and when it
// changed.
QString OwnConfigFacts(const CatGame& game);

// The message that refuses an own configuration online, given its display name.
QString LocalOnlyMessage(const QString& shownName);
