// The rows of the common, alone and online pages: adding a known or typed setting, editing a value,
// removing a row, and keeping the common page's rows while another page is shown.

#include "windows/gamesettings/GameSettingsWindow.h"

#include "app/App.h"
#include "fsuae/GameSettingsTables.h"
#include "windows/gamesettings/GameSettingsDesk.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace GS = GameSettings;

// Replaces the table's rows without marking anything as changed; the dirty flags are left to the
// callers.
void GameSettingsWindow::FillRows(const QList<GS::Row>& rows)
{
    optList->clear();
    for (const GS::Row& row : rows)
        AddRow(row.first, row.second);
}

// Returns the cells as they stand, untrimmed. The third column is explanation for the reader and
// is not part of a row.
QList<GS::Row> GameSettingsWindow::Rows() const
{
    QList<GS::Row> rows;
    for (int i = 0; i < optList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = optList->topLevelItem(i);
        rows.append({item->text(0), item->text(1)});
    }
    return rows;
}

void GameSettingsWindow::AddRow(const QString& key, const QString& value)
{
    LAST_STEP("GameSettingsWindow.AddRow");
    // Holds filling at true for this scope and then restores its former value, so a caller that
    // has already set it is not disturbed.
    const QScopedValueRollback quiet(filling, true);
    auto* item = new QTreeWidgetItem({key, value, GS::WhatIs(key)});
    // Tree items are not editable by default, and AddSetting opens an editor on the value.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    optList->addTopLevelItem(item);
}

void GameSettingsWindow::AddSetting(const QString& key, const QString& value)
{
    LAST_STEP("GameSettingsWindow.AddSetting");
    QTreeWidgetItem* item = nullptr;
    // A key already in the table is reused whatever its case: adding "foo" when "Foo" is there
    // overwrites that row's value and keeps its spelling.
    for (int i = 0; i < optList->topLevelItemCount() && !item; ++i) {
        if (optList->topLevelItem(i)->text(0).compare(key, Qt::CaseInsensitive) == 0)
            item = optList->topLevelItem(i);
    }
    if (item) {
        const QScopedValueRollback quiet(filling, true);
        item->setText(1, value);
    } else {
        AddRow(key, value);
        // AddRow appends at the end, so the last row is the new one.
        item = optList->topLevelItem(optList->topLevelItemCount() - 1);
    }
    optList->setCurrentItem(item);
    optList->editItem(item, 1);
    MarkDirty();
}

void GameSettingsWindow::OnAddKnown(int index)
{
    LAST_STEP("GameSettingsWindow.OnAddKnown");
    // Entry 0 is the resting position the box is put back to below, not a setting.
    if (index < 1)
        return;
    // The item's data holds the position in KnownSettings(), so the box's row numbers need not
    // match that list.
    const int known = addPop->itemData(index).toInt();
    addPop->setCurrentIndex(0);
    AddSetting(GS::KnownSettings()[known].key, GS::KnownSettings()[known].value);
}

void GameSettingsWindow::OnAddLine()
{
    LAST_STEP("GameSettingsWindow.OnAddLine");
    const GS::Typed typed = GS::CheckTyped(lineBox->text(), GS::UsedOnline(page), page == GS::Page::Online);
    // On a refusal the typed line stays in the box for correction; it is cleared only once the
    // setting has been added.
    if (!typed.refusal.isEmpty()) {
        desk->Tell(typed.refusal);
        return;
    }
    AddSetting(typed.key, typed.value);
    lineBox->clear();
}

void GameSettingsWindow::OnRemoveRow()
{
    LAST_STEP("GameSettingsWindow.OnRemoveRow");
    QTreeWidgetItem* item = optList->currentItem();
    if (!item)
        return;
    // Deleting a tree item also takes it out of the tree.
    delete item;
    MarkDirty();
}

// Copies the table into common.rows, so it has to run while the table still shows the common page.
// Rows with a blank key are dropped, and " a " with " 1 " is kept as "a" with "1".
void GameSettingsWindow::KeepCommon()
{
    LAST_STEP("GameSettingsWindow.KeepCommon");
    common.rows.clear();
    for (const GS::Row& row : Rows()) {
        const QString key = row.first.trimmed();
        if (!key.isEmpty())
            common.rows.append({key, row.second.trimmed()});
    }
}
