/*
 * Measures or copies import items on a thread of its own, driven by a plan. The scan walks the
 * same pattern in the older installation and here and posts a pair of sizes per row. The copy
 * takes the queued rows one by one through CopyRow, which settles the target and then hands over
 * to a Copier, or to ImportCustom for the settings lines. One Report collects the outcome of all
 * rows and is saved before the end message. Questions go through Shared and block this thread
 * until an answer or a stop.
 */
#include "import/Worker.h"

#include "app/App.h"
#include "fsuae/CustomSettings.h"
#include "import/Copier.h"
#include "import/OldSettings.h"
#include "import/Report.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace Import {

std::function<void(int row)> Worker::beforeRowForTest;

namespace {

const QString kRow = QStringLiteral("row");
const QString kState = QStringLiteral("state");

// The canonical form of a path that need not exist yet: its nearest existing folder's, and the rest.
QString RealOrPlanned(const QString& path)
{
    QString rest;
    QString at = QDir::cleanPath(path);
    while (!at.isEmpty()) {
        const QString real = RealPath(at);
        if (!real.isEmpty())
            return rest.isEmpty() ? real : real + QLatin1Char('/') + rest;
        const QFileInfo info(at);
        if (info.path() == at)
            break;
        // Parts that do not exist yet gather in front of the rest: when only "/home/u" exists and
        // is a link to "/data/u", "/home/u/New/x" becomes "/data/u/New/x".
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + QLatin1Char('/') + rest;
        at = info.path();
    }
    return path;
}

// True when the older item holds its own target here: its copy would copy into itself.
bool HoldsTarget(const QString& sourceReal, const QString& target)
{
    // Both sides must be canonical, else a target reached through a link would not be seen to lie
    // in the source.
    return Inside(sourceReal, RealOrPlanned(target));
}

} // namespace

Worker::Worker(Plan plan, std::shared_ptr<Shared> shared)
    : plan(std::move(plan))
    , shared(std::move(shared))
{
}

void Worker::run()
{
    LAST_STEP("ImportWindow.OnWorkRun");
    if (plan.kind.compare(QLatin1String("scan"), Qt::CaseInsensitive) == 0)
        ScanPhase();
    else
        CopyPhase();
}

void Worker::ScanPhase()
{
    const Tree older(plan.source, true);
    // A failure ends the scan with the same message as a full run, so the receiver still learns
    // that no more sizes come; a stop posts nothing.
    try {
        for (int row = 0;; ++row) {
            if (row >= plan.rowItem.size()) {
                emit posted({{QStringLiteral("scanned"), true}});
                return;
            }
            if (shared->stop)
                return;
            const QString pattern = ItemTable().at(plan.rowItem[row]).pattern;
            if (pattern == kCustomPattern)
                continue;
            // A fresh budget per item keeps a large one from using up the entries of the next; the
            // null drops refusals, as a scan writes no report.
            Budget there{&shared->stop, plan.maxEntries, 0, nullptr};
            const qint64 thereSize = FolderSize(older, older.Walk(pattern), 0, there);
            // After a stop FolderSize may return only a partial sum, which must not be posted as a
            // size.
            if (shared->stop)
                return;
            QString rest;
            const QString base = plan.here.Base(pattern, rest);
            // The tree here is not confined, so links may lead outside the base folder.
            const Tree here(base, false);
            Budget hereBudget{&shared->stop, plan.maxEntries, 0, nullptr};
            const qint64 hereSize = base.isEmpty() ? -1 : FolderSize(here, here.Walk(rest), 0, hereBudget);
            if (shared->stop)
                return;
            emit posted(
                {{kRow, row}, {QStringLiteral("there"), thereSize}, {QStringLiteral("here"), hereSize}});
        }
    } catch (...) {
        emit posted({{QStringLiteral("scanned"), true}});
    }
}

void Worker::CopyPhase()
{
    Report report;
    int failed = 0;
    for (int i = 0; i < plan.copyQueue.size() && !shared->stop; ++i) {
        const int row = plan.copyQueue[i];
        emit posted({{kRow, row}, {kState, QStringLiteral("copying...")}, {QStringLiteral("step"), i + 1}});
        bool ok = false;
        const QString item = ItemTable().value(plan.rowItem.value(row, -1)).title;
        // Each row has its own catch, so a failure is reported for that item and the queue goes
        // on.
        try {
            if (beforeRowForTest)
                beforeRowForTest(row);
            ok = CopyRow(row, report);
        } catch (const std::exception& failure) {
            report.Failed(item, QString::fromLocal8Bit(failure.what()));
        } catch (...) {
            report.Failed(item, QStringLiteral("an unexpected failure"));
        }
        if (!ok)
            ++failed;
        const QString state = !ok ? QStringLiteral("some failed")
            : report.ItemCopied() ? QStringLiteral("imported")
                                  : QStringLiteral("nothing copied");
        emit posted({{kRow, row}, {kState, state}});
    }
    try {
        report.Save(Report::File());
    } catch (...) {
        // Without a data folder there is no report; the copy's result still counts.
    }
    emit posted({{QStringLiteral("copied"), true}, {QStringLiteral("failed"), failed},
        {QStringLiteral("stopped"), shared->stop.load()},
        {QStringLiteral("refused"), qint64(report.RefusedCount())}});
}

bool Worker::CopyRow(int row, Report& report)
{
    const ItemKind& item = ItemTable().at(plan.rowItem.at(row));
    report.Begin(item.title, plan.source);
    if (item.pattern == kCustomPattern)
        return ImportCustom(report);
    const Tree older(plan.source, true);
    // The budget points at the refusals of the item begun last, so Begin has to come before it.
    Budget budget{&shared->stop, plan.maxEntries, 0, &report.Refused()};
    const Item source = older.Walk(item.pattern);
    QString rest;
    const QString base = plan.here.Base(item.pattern, rest);
    if (base.isEmpty()) {
        budget.Refuse(older, item.pattern, QStringLiteral("its folder here cannot be made"));
        return false;
    }
    const QString planned
        = rest == QLatin1String("*") ? base : QDir(base).filePath(rest.section(QLatin1String("/*"), 0, 0));
    // This has to come before MakePath, which could otherwise create folders inside the source.
    if (source.Exists() && HoldsTarget(source.real, planned)) {
        budget.Refuse(older, item.pattern,
            QStringLiteral("this installation's folder lies inside it (a copy into itself)"));
        return false;
    }
    const QString target = MakePath(base, rest);
    if (target.isEmpty()) {
        budget.Refuse(older, item.pattern, QStringLiteral("its place here cannot be made"));
        return false;
    }
    // A single file may not exist yet, so its parent folder is the one tested.
    const QString folder = FolderPattern(item.pattern) ? target : QFileInfo(target).path();
    if (!QFileInfo(folder).isWritable()) {
        budget.Refuse(older, item.pattern, QStringLiteral("its folder here cannot be written"));
        return false;
    }
    Copier copier(older, plan.mode, *shared, report, budget,
        [this](const QString& title, const QString& text) { return AskWhat(title, text); });
    return FolderPattern(item.pattern) ? copier.CopyChildren(source, target, 0)
                                       : copier.CopyFile(source, target);
}

bool Worker::ImportCustom(Report& report)
{
    LAST_STEP("ImportWindow.ImportCustom");
    const Tree older(plan.source, true);
    const QStringList lines = OldCustomLines(older, &report.Refused());
    // This installation's lines that could not be read are never merged away as if there were none.
    QString unread;
    const QString current = FSUAE::CustomText(&unread);
    if (!unread.isEmpty()) {
        report.Failed(
            QStringLiteral("custom-settings.txt"), unread + QStringLiteral(", so it is not written over"));
        return false;
    }
    const MergeResult merged = MergeCustom(
        {current, lines, plan.mode, QDir::toNativeSeparators(plan.source)},
        [this](const QString& title, const QString& text) { return AskWhat(title, text); },
        [this] { return shared->stop.load(); });
    QString unsaved;
    // Counters and report lines follow only after a successful save, so a failed one claims no
    // copied lines. Without anything to write the save is skipped and kept lines are still
    // counted.
    if (merged.write && !FSUAE::SaveCustomText(merged.text, &unsaved)) {
        report.Failed(QStringLiteral("custom-settings.txt"),
            QStringLiteral("could not be written here (") + unsaved + QLatin1Char(')'));
        return false;
    }
    shared->kept += merged.kept;
    if (merged.write) {
        shared->copied += merged.replaced + merged.added;
        report.Copied(QStringLiteral("%1 custom setting lines added, %2 replaced")
                          .arg(merged.added)
                          .arg(merged.replaced));
    }
    if (merged.kept > 0)
        report.Kept(QStringLiteral("%1 custom setting lines").arg(merged.kept));
    return true;
}

QString Worker::AskWhat(const QString& title, const QString& text)
{
    LAST_STEP("ImportWindow.AskWhat");
    // The message carries no text; the receiver fetches it through Question. The callback runs
    // after the question is stored, so the texts are there by then.
    return shared->AskWhat(title, text, [this] { emit posted({{QStringLiteral("ask"), true}}); });
}

} // namespace Import
