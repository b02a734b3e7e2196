#pragma once

// What the per-game settings window keeps of its files while it is open, and the lines it writes
// back. The common file splits into the common page's rows, the player buttons and the lines the
// window keeps without showing them; an alone or online file into its rows and its kept lines. The
// window's own "#!" lines are dropped on reading and written anew. Pure text work, no files.

#include "fsuae/GameSettingsButtons.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace GameSettings {

using Row = QPair<QString, QString>; // key, value

// The common file in the window.
struct CommonPage {
    QStringList other; // kept lines, as they stood, without blank lines at the end
    QList<Row> rows; // online-safe settings, keys lower-cased, values trimmed
};

// Splits the common file's lines; the player buttons and "Buttons not set do nothing" go into the
// model, whose other state stays.
CommonPage LoadCommon(const QStringList& lines, ButtonModel& buttons);

// The common file's lines: head lines, kept lines, the rows, the buttons.
QStringList CommonLines(const CommonPage& page, const ButtonModel& buttons, const QString& baseName);

// An alone or online file in the window.
struct ListPage {
    QStringList other; // comments, section lines and lines without a key, as they stood
    QList<Row> rows; // every key line
    QStringList unsafe; // online only: the keys that can put an online game out of sync, in file order
};

ListPage LoadList(const QStringList& lines, bool online);
QStringList ListLines(const QStringList& other, const QList<Row>& rows, const QString& baseName, bool online);

// The message that names the unsafe keys of an online file.
QString UnsafeMessage(const QStringList& keys);

// The plain-words description of a key; empty when none is known.
QString WhatIs(const QString& key);

// A line typed on a page: the key (lower-cased) and value, or the message that refuses it.
struct Typed {
    QString key, value, refusal;
};
Typed CheckTyped(const QString& text, bool usedOnline, bool onlinePage);

// The own comment line that keeps "Buttons not set do nothing" ticked.
extern const QLatin1String kFillNoneLine;

} // namespace GameSettings
