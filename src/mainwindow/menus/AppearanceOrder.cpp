/*
 * Sorts a filled menu by taking all its entries out and putting them back in the order of a fixed
 * key list. The entries must all be added before Arrange runs, as later ones simply land at the
 * end.
 */
#include "mainwindow/menus/AppearanceOrder.h"

#include <QAction>
#include <QMenu>

namespace AppearanceOrder {

QStringList Keys()
{
    return {QStringLiteral("lock"), QStringLiteral("Panels shown"), QStringLiteral("Game versions"),
        QStringLiteral("Search bar"), QStringLiteral("Captions"), QStringLiteral("-"),
        QStringLiteral("Scroll bars"), QStringLiteral("Thumbnails"), QStringLiteral("round"),
        QStringLiteral("icons"), QStringLiteral("-"), QStringLiteral("Font"), QStringLiteral("Text size"),
        QStringLiteral("Background picture"), QStringLiteral("-"), QStringLiteral("Theme"),
        QStringLiteral("-"), QStringLiteral("reset")};
}

// The submenu's title wins over the tag. Keys are compared exactly, so a renamed submenu needs the
// same change in Keys().
QString KeyOf(const QAction* item)
{
    if (item->isSeparator())
        return QStringLiteral("-");
    if (item->menu())
        return item->menu()->title();
    return item->data().toString();
}

void Arrange(QMenu* menu)
{
    QList<QAction*> entries;
    // actions() returns a copy, so entries can be removed during the loop. Removing does not
    // delete them; separators the menu owns are deleted here.
    for (QAction* item : menu->actions()) {
        menu->removeAction(item);
        if (!item->isSeparator())
            entries.append(item);
        else if (item->parent() == menu)
            item->deleteLater();
    }
    for (const QString& key : Keys()) {
        if (key == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        // A key takes its first match, and a key without an entry is skipped.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (KeyOf(entries.at(i)) == key) {
                menu->addAction(entries.takeAt(i));
                break;
            }
        }
    }
    menu->addActions(entries);
}

} // namespace AppearanceOrder
