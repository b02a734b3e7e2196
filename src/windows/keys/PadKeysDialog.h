#pragma once

// "Controller + keyboard keys": named versions of a controller in which PC keys work as further
// buttons of it, kept in the setting `pad_keys`. The window edits a copy of the setting and writes it
// back on "Save", which answers the controller-menu entry to choose: the saved version's, or the plain
// controller's when the version was saved without keys. Make a new window for each opening.

#include "keys/PadKeyVersions.h"

#include <QDialog>
#include <QMap>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class PadKeysDialog : public QDialog {
    Q_OBJECT
public:
    explicit PadKeysDialog(QWidget* parent);

    // Shows the window for the controllers (at least one) on the pad and version until it closes.
    QString Run(const QStringList& pads, const QString& padBase, const QString& version);

    static constexpr const char* kNewVersion = "New version...";

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void FirstFill();
    QString Pad() const;
    void FillVersions(const QString& want);
    void LoadVersion();
    void FillKeys(const QString& select);
    int PickedRow() const;

    void OnPadPicked();
    void OnVersionPicked();
    void OnRowPicked();
    void OnAdd();
    void OnRemove();
    void OnDelete();
    void OnSave();

    Keys::PadKeyStore All;
    QMap<QString, QString> Maps;
    QString LoadedName;
    QString WantVersion;
    QString Result;
    bool Filling = false;
    QStringList RowKeys;

    QComboBox* PadPop = nullptr;
    QComboBox* VerPop = nullptr;
    QLineEdit* NameBox = nullptr;
    QPushButton* DeleteB = nullptr;
    QTreeWidget* KeyList = nullptr;
    QComboBox* KeyPop = nullptr;
    QComboBox* JobPop = nullptr;
    QPushButton* RemoveB = nullptr;
};
