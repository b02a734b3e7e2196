/*
 * Collects the outcomes of the import in one section per item and writes them out as text.
 * Sections keep the order in which they were begun, and the text is put together anew on each
 * request, so saving reflects what has been noted up to then.
 */
#include "import/Report.h"

#include "core/LocalDB.h"
#include "fsuae/TextRules.h"

#include <QDir>

namespace Import {

namespace {

using FSUAE::Rules::kCrLf;

// An empty list gives no heading; two copied files give "  copied (2):" and two lines indented by
// four blanks.
void AddList(QString& text, const char* heading, const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    text += QStringLiteral("  %1 (%2):").arg(QLatin1String(heading)).arg(paths.size()) + kCrLf;
    for (const QString& path : paths)
        text += QStringLiteral("    ") + path + kCrLf;
}

void AddList(QString& text, const char* heading, const Refusals& entries)
{
    QStringList lines;
    for (const Refusal& entry : entries)
        lines.append(entry.path + QStringLiteral(": ") + entry.reason);
    AddList(text, heading, lines);
}

} // namespace

// The folder is overwritten each time, so the one given last heads the whole report.
void Report::Begin(const QString& title, const QString& folder)
{
    from = folder;
    items.append(ItemReport{title, {}, {}, {}, {}, {}});
}

Report::ItemReport& Report::Last()
{
    // An outcome noted before any `Begin` gets a section without a title, as `last()` must not be
    // called on an empty list.
    if (items.isEmpty())
        items.append(ItemReport{});
    return items.last();
}

qsizetype Report::RefusedCount() const
{
    qsizetype count = 0;
    for (const ItemReport& item : items)
        count += item.refused.size();
    return count;
}

QString Report::Text() const
{
    QString text = QStringLiteral("Import from ") + Shown(from) + kCrLf;
    for (const ItemReport& item : items) {
        text += kCrLf + item.title + kCrLf;
        AddList(text, "copied", item.copied);
        AddList(text, "kept as it was here", item.kept);
        AddList(text, "identical", item.identical);
        AddList(text, "could not be copied", item.failed);
        AddList(text, "refused", item.refused);
    }
    return text;
}

bool Report::Save(const QString& file) const
{
    return LocalDB::WriteAll(file, Text().toUtf8());
}

QString Report::File()
{
    return QDir(LocalDB::DataFolder()).filePath(QStringLiteral("import-report.txt"));
}

} // namespace Import
