#pragma once

// "Customize the list menu": the modal window in which the user arranges his own lists of the preset
// menu: reorders, removes and renames them, adds a ready-made list or the filters set now, and sets each
// list's limit and order. It works on copies of what it is given; after `Edit` returned true the caller
// reads `ResultNames` and `ResultDefs`. Of a definition it touches only "limit" and "reverse"; the rest
// passes through as text. Make a new window for each opening.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class ListsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ListsWindow(QWidget* parent = nullptr);

    // The own lists, the ready-made lists (name, definition as JSON text, description, parallel) and the
    // current filters' definition and description. True when "Save" closed the window.
    bool Edit(QWidget* parent, const QStringList& names, const QStringList& defs, const QStringList& sums,
        const QStringList& readyNames, const QStringList& readyDefs, const QStringList& readySums,
        const QString& curDef, const QString& curSum);

    QStringList ResultNames() const { return Names; }
    QStringList ResultDefs() const { return Defs; }

    // The name stored for a typed text: one line, trimmed, "My list " and the next number when empty,
    // at most 40 characters.
    QString CleanName(const QString& text) const;

    // The limits offered by "Show:", after "All of them".
    static constexpr int Limits[] = {10, 20, 50, 100, 200};
    // The most characters a typed name keeps.
    static constexpr int NameLimit = 40;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* NewLabel(const QString& text, int left, int top, int width);
    QPushButton* NewButton(const QString& caption, int left, int top, int width);
    QComboBox* NewPopup(const char* name, const QStringList& items, int left, int top, int width);
    void Build();
    void FirstFill();
    void Refill(int row);
    int Chosen() const;
    void SyncButtons();
    void Swap(int a, int b);
    void Append(const QString& name, const QString& def, const QString& sum);
    void ShowName(const QString& name);

    void OnPicked();
    void OnNameEdited();
    void OnLimitPicked();
    void OnUp();
    void OnDown();
    void OnRemove();
    void OnRename();
    void OnAddReady();
    void OnAddCurrent();
    void OnUseCurrent();
    void OnCancel();
    void OnSave();

    QStringList Names;
    QStringList Defs;
    QStringList Sums;
    QStringList ReadyNames;
    QStringList ReadyDefs;
    QStringList ReadySums;
    QString CurDefText;
    QString CurSumText;
    bool Saved = false;
    bool Filling = false;

    QTreeWidget* PList = nullptr;
    QPushButton* UpB = nullptr;
    QPushButton* DownB = nullptr;
    QPushButton* RemoveB = nullptr;
    QPushButton* RenameB = nullptr;
    QPushButton* UseB = nullptr;
    QLineEdit* NameBox = nullptr;
    QComboBox* ReadyPop = nullptr;
    QLabel* CurLabel = nullptr;
    QComboBox* LimitPop = nullptr;
    QComboBox* OrderPop = nullptr;
};
