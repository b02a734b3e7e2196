/*
 * Carries a folder of the older installation over, entry by entry and depth first. A subfolder
 * leads back into the walk; a file has its length and time compared with the one here, goes to the
 * user when the mode leaves the choice open, and has its bytes moved by `CopyOver`. Outcomes go to
 * the report and refusals to the budget, while the stop flag and the counts live in the shared
 * state. The stop flag is looked at between entries, so a file being copied is finished first.
 */
#include "import/Copier.h"

#include "app/App.h"
#include "fsuae/Folders.h"
#include "fsuae/TextRules.h"
#include "import/FileCopy.h"

#include <QDir>
#include <QFileInfo>

namespace Import {

// The tree, the shared state, the report and the budget are held by reference and must outlive the
// copier.
Copier::Copier(const Tree& older, Mode mode, Shared& shared, Report& report, Budget& budget,
    std::function<QString(const QString&, const QString&)> ask)
    : older(older)
    , mode(mode)
    , shared(shared)
    , report(report)
    , budget(budget)
    , ask(std::move(ask))
{
}

bool Copier::CopyChildren(const Item& source, const QString& target, int depth, Chain chain)
{
    LAST_STEP("ImportWindow.CopyChildren");
    if (source.None() || target.isEmpty())
        return false;
    // Returns before the folder is made, so a source that has vanished leaves no empty folder
    // here.
    if (source.kind == Kind::Missing)
        return true;
    if (depth > kMaxDepth) {
        budget.Refuse(older, source.path, QStringLiteral("more than %1 folder levels deep").arg(kMaxDepth));
        return false;
    }
    const QFileInfo here(target);
    if (!here.exists() && !QDir().mkdir(target)) {
        report.Failed(older.Relative(source.path), QStringLiteral("the folder here cannot be made"));
        return false;
    }
    if (!QFileInfo(target).isDir()) {
        report.Failed(older.Relative(source.path), QStringLiteral("a file here has the folder's name"));
        return false;
    }
    // `chain` is passed by value: it holds the real paths from the start of the walk down to this
    // folder, never those of sibling folders already walked.
    chain.append(source.real);
    QList<Item> entries;
    // A failed listing makes the result false but does not end the call: entries that did get into
    // the list are still copied.
    bool ok = older.Entries(source, chain, entries);
    if (!ok)
        report.Failed(older.Relative(source.path), QStringLiteral("the older folder could not be listed"));
    for (const Item& entry : entries) {
        // A stop leaves `ok` as it is, so true then speaks only for the entries handled so far.
        if (shared.stop)
            break;
        if (!budget.Take(older, entry.path)) {
            ok = false;
            break;
        }
        if (entry.kind == Kind::Refused) {
            budget.Refuse(older, entry);
            continue;
        }
        const QString name = QFileInfo(entry.path).fileName();
        const QString child = FSUAE::ChildOf(target, name);
        if (child.isEmpty()) {
            budget.Refuse(older, entry.path, NameRefusal(name));
            continue;
        }
        // The copy runs before its result is joined with `ok`, so one failed entry does not keep
        // the later ones from being tried.
        const bool done
            = entry.IsFolder() ? CopyChildren(entry, child, depth + 1, chain) : CopyFile(entry, child);
        ok = done && ok;
    }
    return ok;
}

bool Copier::CopyFile(const Item& source, const QString& target)
{
    LAST_STEP("ImportWindow.CopyFile");
    if (source.None() || target.isEmpty() || !source.Exists()) {
        if (source.kind == Kind::Refused)
            budget.Refuse(older, source);
        return false;
    }
    const QString shown = older.Relative(source.path);
    const FileFacts from = FileFacts::Of(source.path);
    const FileFacts here = FileFacts::Of(target);
    // `FileFacts` also says "exists" for a folder, so this must come before `DecideFile`, which
    // looks only at length and time.
    if (here.exists && !QFileInfo(target).isFile()) {
        report.Failed(shown, QStringLiteral("a folder here has the file's name"));
        return false;
    }
    FileChoice choice = DecideFile(mode, from, here);
    if (choice == FileChoice::Identical) {
        report.Identical(shown);
        return true;
    }
    if (choice == FileChoice::Ask) {
        const QString title = QStringLiteral("The file ") + Shown(QFileInfo(target).fileName())
            + QStringLiteral(" is already here.");
        const QString text = QStringLiteral("In this Pelloquin: ") + SizeText(here.length)
            + QStringLiteral(", ") + DateText(here.time) + FSUAE::Rules::kCrLf
            + QStringLiteral("In the older one: ") + SizeText(from.length) + QStringLiteral(", ")
            + DateText(from.time);
        // Anything but "overwrite" keeps the file here, so "cancel" never replaces one.
        choice = ask(title, text) == QLatin1String("overwrite") ? FileChoice::Copy : FileChoice::Keep;
    }
    if (choice == FileChoice::Keep)
        return Keep(shown);
    QString failure;
    if (!CopyOver(source.path, target, &failure)) {
        report.Failed(shown, failure);
        return false;
    }
    ++shared.copied;
    report.Copied(shown);
    return true;
}

// When the import was stopped, for instance while the question was open, the file is neither
// counted nor reported as kept.
bool Copier::Keep(const QString& shown)
{
    if (!shared.stop) {
        ++shared.kept;
        report.Kept(shown);
    }
    return true;
}

} // namespace Import
