/*
 * Checks the folder picked as FS-UAE's main folder and builds the rows of the screenshot folder
 * menu. Both work from their arguments alone and store nothing; the folder check also looks at the
 * disk.
 */
#include "options/FolderRules.h"

#include "options/OptionText.h"

#include <QDir>
#include <QFileInfo>

namespace Options {

namespace {

bool HoldsSystem(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(QStringLiteral("System"))).isDir();
}

} // namespace

QString FsuaeFolderTitle(bool systemFsuae)
{
    return systemFsuae ? QStringLiteral("Choose the FS-UAE folder (or one with 'System' inside)")
                       : QStringLiteral("Choose the FS-UAE main folder (the one with 'System' inside)");
}

QString FsuaeFolderFor(const QString& chosen, bool systemFsuae)
{
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return {};
    // The child is tried before the folder itself, so picking its parent works too: "D:/Games"
    // gives "D:\Games\FS-UAE" on Windows when that holds "System".
    const QString inner = QDir(chosen).filePath(QStringLiteral("FS-UAE"));
    if (QFileInfo(inner).isDir() && HoldsSystem(inner))
        return QDir::toNativeSeparators(QDir::cleanPath(inner));
    if (HoldsSystem(chosen) || systemFsuae)
        return QDir::toNativeSeparators(QDir::cleanPath(chosen));
    return {};
}

ShotMenu ShotDirRows(const ShotInputs& inputs)
{
    ShotMenu menu;
    int marked = -1;
    const QString current = inputs.current.isEmpty() ? QString() : QDir::cleanPath(inputs.current);
    for (const auto& [name, path] : inputs.places) {
        const bool desktop = name == QLatin1String("Desktop");
        menu.rows.append({OptIcon(name) + name, desktop ? QString() : QDir::toNativeSeparators(path)});
        if (!current.isEmpty() && QDir::cleanPath(path).compare(current, Qt::CaseInsensitive) == 0)
            marked = static_cast<int>(menu.rows.size() - 1);
    }
    // A folder in use that nobody chose gets no row of its own; the selection then falls back to
    // the first row.
    if (marked < 0 && !current.isEmpty() && !inputs.stored.isEmpty()) {
        menu.rows.append({OptIcon(QStringLiteral("folder")) + QFileInfo(current).fileName(),
            QDir::toNativeSeparators(current)});
        marked = static_cast<int>(menu.rows.size() - 1);
    }
    menu.rows.append(
        {OptIcon(QStringLiteral("folder")) + QStringLiteral("Choose a folder..."), QStringLiteral("?")});
    // Row 0 exists even when no place was found, because the row that asks for a folder is always
    // appended.
    menu.selected = std::max(marked, 0);
    menu.tooltip = QDir::toNativeSeparators(inputs.current)
        + QStringLiteral("  (where FS-UAE saves screenshots: Alt+S or Print Screen in a game)");
    return menu;
}

} // namespace Options
