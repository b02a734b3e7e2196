#pragma once

// The import window: lists what an older installation holds, measures it, and copies the ticked items
// into this one on a worker thread under the chosen treatment of files already here. Make one for each
// opening; `Run` shows it modally. Closing it stops a running worker, which the window waits for.

#include "import/Items.h"
#include "import/Shared.h"
#include "import/Sizes.h"
#include "import/Space.h"

#include <QDialog>
#include <QVariantMap>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace Import {
class Worker;
}

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportDialog(QWidget* parent = nullptr);
    ~ImportDialog() override;

    // Shows the window modally over the parent until it closes; true when a finished copy asks for
    // the program's restart.
    bool Run(QWidget* parent);

    // The folder dialog: the folder chosen, or empty when cancelled. Tests put their own in its place.
    using FolderPicker = std::function<QString(QWidget* parent, const QString& title)>;
    static FolderPicker pickFolder;

    // Delays in milliseconds, and the entries measured or copied per item; tests change them.
    struct Times {
        int askFolder = 50;
        int restartWork = 100;
        qint64 maxEntries = Import::kMaxEntries;
    };
    static Times times;

    // Messages for the user; the application's message box unless a test replaces it.
    std::function<void(const QString&)> Tell;
    // The free space of a disk; tests replace it.
    Import::FreeSpace FreeSpace = Import::FreeBytes;

    static const QStringList& ModeNames();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* NewLabel(const QString& text, const QRect& place);
    void Build();
    void AskFolder();
    void OnPickFolder();
    void Scan();
    // One ticked row per item that the older folder holds.
    void FillRows();
    void StartWork(const QString& kind);
    void RestartWork();
    void OnWorkUI(const QVariantMap& message);
    void ApplyRow(int row, const QVariantMap& message);
    void UpdateTotal();
    void OnRowPicked();
    void OnModeChanged();
    void OnCancel();
    void OnImport();
    QString SpaceShortfall() const;
    void AskNow();
    void Finish(qint64 failed, qint64 refused);
    bool Ticked(int row) const;

    QString SourceDir;
    Import::Here HomeDir;
    QLabel* SourceLabel = nullptr;
    QLabel* TotalLabel = nullptr;
    QLabel* DescLabel = nullptr;
    QTreeWidget* Items = nullptr;
    QPushButton* ImportB = nullptr;
    QPushButton* CancelB = nullptr;
    QComboBox* ModeMenu = nullptr;
    QList<int> RowItem;
    QList<qint64> RowSize;
    QList<int> CopyQueue;
    bool Copying = false;
    bool Scanning = false;
    bool RestartWanted = false;
    int ExistMode = 0;
    QString WorkKind;
    QString PendingWork;
    std::unique_ptr<Import::Worker> Worker;
    std::shared_ptr<Import::Shared> Work = std::make_shared<Import::Shared>();
};
