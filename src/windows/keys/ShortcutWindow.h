#pragma once

// "Keyboard shortcuts": switches each of FS-UAE's keyboard shortcuts on or off and gives it up to two
// keys of the user's own, each a modifier and a key. The list shows the shortcut rows, then the keys
// FS-UAE keeps for itself. "Save" refuses keys that FS-UAE keeps, that two shortcuts share, or that a
// keyboard version of a controller uses, and writes every shortcut in one rewrite of the settings;
// "Defaults" empties them at once. The widths of the list's columns persist in `keys_cols`. Make a new
// window for each opening.

#include "keys/ShortcutKeys.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QTimer;
class QTreeWidget;

class ShortcutWindow : public QDialog {
    Q_OBJECT
public:
    explicit ShortcutWindow(QWidget* parent);

    // Shows the window until it closes; what it changed is in the settings.
    void Edit();

    static constexpr const char* kDefaultColumns = "34,*,144,100,106,136";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void Load();
    void ShowRow(int row);
    void ShowPops(int row);
    void ClearSlot(int slot);
    int PickedRow() const;
    bool IsShortcut(int row) const;
    void MakeCurrent(int row);

    void OnColWatch();
    void OnRowPicked();
    void OnCellPressed(int row);
    void ClickDone();
    void OnSelWatch();
    void OnListKeyUp(int key);
    void OnKeyPicked(int slot);
    void OnDefaults();
    void OnSave();

    QTreeWidget* KeyList = nullptr;
    QComboBox* ModPops[2] = {};
    QComboBox* KeyPops[2] = {};
    QLabel* CountLabel = nullptr;
    QTimer* ColWatch = nullptr;
    QTimer* SelWatch = nullptr;
    QStringList ModNames;
    QList<Keys::ShortcutRow> Rows;
    int CurrentRow = -1;
    int WatchedRow = -1;
    bool ClickPending = false;
    bool PressSinceWatch = false; // a press on a row came after the selection watch's last look
    bool Busy = false;
};
