#pragma once

// Which folders the Options page takes: FS-UAE's main folder chosen by the user, and the rows of the
// screenshot folder menu.

#include <QList>
#include <QPair>
#include <QString>

namespace Options {

// The FS-UAE main folder for a chosen folder: its child "FS-UAE" when that holds a folder "System",
// else the folder itself when it holds a folder "System" or when FS-UAE installed by the system
// (`systemFsuae`) runs the games and the folder only keeps configurations and files; empty otherwise.
QString FsuaeFolderFor(const QString& chosen, bool systemFsuae);

// The title of the folder dialog that asks for that folder; short enough for a title bar.
QString FsuaeFolderTitle(bool systemFsuae);

struct ShotRow {
    QString text;
    QString tag; // the folder's path; empty for the desktop, "?" for the row that asks for a folder
};
struct ShotMenu {
    QList<ShotRow> rows;
    int selected = 0;
    QString tooltip;
};
struct ShotInputs {
    QList<QPair<QString, QString>> places; // found places in menu order: "Pictures", "Downloads", "Desktop"
    QString stored; // `screenshots_dir`
    QString current; // the folder in use; empty when there is none
};
// The rows: the places found, the folder in use when it is none of them and was chosen, then the row
// that asks for a folder; the row of the folder in use is selected.
ShotMenu ShotDirRows(const ShotInputs& inputs);

} // namespace Options
