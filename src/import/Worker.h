#pragma once

// The import's worker thread: the "scan" job measures the listed items in the older installation and
// here, the "copy" job copies the queued rows. It reads only its plan, reports only through `posted`
// messages (delivered to the window in posting order) and stops at its next check once the shared stop
// request is raised. A copy always ends with its copy-end message, also after a failure.
//
// Messages (QVariantMap): size {"row", "there", "here"}; end of scan {"scanned"}; item start {"row",
// "state": "copying...", "step"}; item end {"row", "state": "imported", "nothing copied" or "some
// failed"}; copy end
// {"copied", "failed", "stopped", "refused"}; question {"ask"}.

#include "import/CustomMerge.h"
#include "import/Items.h"
#include "import/Shared.h"
#include "import/Sizes.h"

#include <QThread>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace Import {

class Report;

// What the worker reads, stored by the window before it starts.
struct Plan {
    QString kind; // "scan" or "copy"
    QString source; // the older installation's folder
    Here here;
    QList<int> rowItem; // per list row, its index in the item table
    QList<int> copyQueue; // the rows to copy, in order
    Mode mode = Mode::OnlyOlder;
    qint64 maxEntries = kMaxEntries;
};

class Worker : public QThread {
    Q_OBJECT
public:
    Worker(Plan plan, std::shared_ptr<Shared> shared);

    // Test seam: called before each row of a copy, on the worker; may throw.
    static std::function<void(int row)> beforeRowForTest;

signals:
    void posted(const QVariantMap& message);

protected:
    void run() override;

private:
    void ScanPhase();
    void CopyPhase();
    bool CopyRow(int row, Report& report);
    bool ImportCustom(Report& report);
    QString AskWhat(const QString& title, const QString& text);

    Plan plan;
    std::shared_ptr<Shared> shared;
};

} // namespace Import
