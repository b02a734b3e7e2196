#pragma once

// "Map virtual joystick keys": edits one keyboard layout of FS-UAE's keyboards folder, in which keys
// of the PC keyboard drive an Amiga joystick and a CD32 pad. One row per action of the action table:
// a key pop-up ("(none)" and the 87 keys) and a "Press" button that captures the key itself. "Save"
// checks the name and the keys, asks before replacing another layout's file and writes the file;
// the window then answers the saved name. Make a new window for each opening.

#include "keys/KeyCapture.h"
#include "keys/LayoutFile.h"

#include <QDialog>
#include <QList>

#include <functional>

class KeyCatcher;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class KeyLayoutDialog : public QDialog {
    Q_OBJECT
public:
    // The window for the layouts of the folder, which exists.
    KeyLayoutDialog(QWidget* parent, const QString& folder);

    // Shows the window on the named layout ("" for a new one) until it closes; the name saved, or "".
    QString Run(const QString& layout);

    // The capture's clock in microseconds; tests give their own.
    std::function<double()> Clock;
    // Where the capture learns which keys are down; tests may give their own.
    Keys::KeyStates* States = nullptr;
    // A capture runs and takes the next key that goes down.
    bool Listening() const { return Capture.Listening(); }

    static constexpr QColor kPromptColour{0x2C, 0x6F, 0xB7};
    static constexpr QColor kWarningColour{0xC0, 0x39, 0x2B};

private:
    void BuildControls();
    void LayoutBottom();
    void FillLayoutPop(const QString& name);
    void LoadLayout(const QString& name);
    void SetKey(int row, int key);
    int ChosenKey(int row) const;
    QList<int> ChosenKeys() const;
    void Note(const QString& text, const QColor& colour);

    void OnLayoutPicked();
    void OnKeyPicked();
    void OnSpecialToggled();
    void OnCopyToCD32();
    void OnOpenFolder();
    void OnCancel();
    void OnSave();

    void OnPressKey(int row);
    void PollKeys();
    void WarnTwice(int row);
    void EndCapture();

    QString Folder;
    QComboBox* LayoutPop = nullptr;
    QLineEdit* NameField = nullptr;
    QLineEdit* CatchField = nullptr;
    QLabel* NoteLabel = nullptr;
    QList<QComboBox*> Pops;
    QList<QPushButton*> PressButtons;
    QList<QWidget*> SpecialControls;
    QCheckBox* SpecialCheck = nullptr;
    QLabel* InfoLabel = nullptr;
    QPushButton* FolderButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* SaveButton = nullptr;
    KeyCatcher* Catcher = nullptr;

    Keys::LayoutContent Loaded; // the file's keys and lines as loaded, the lines kept for the save
    QString EditingName;
    bool ReadFailed = false;
    QString SavedName;
    bool Busy = false;
    Keys::KeyCapture Capture;

    static constexpr int kSpecialTop = 488;
};
