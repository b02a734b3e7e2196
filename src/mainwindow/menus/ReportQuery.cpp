/*
 * Builds the address of the problem-report form: Text joins the fields as key=value pairs, and
 * Address packs that whole string behind the service's report path.
 */
#include "mainwindow/menus/ReportQuery.h"

#include "core/Build.h"
#include "core/Net.h"
#include "core/WebBase.h"
#include "fsuae/Folders.h"

#include <QUrl>

namespace ReportQuery {

namespace {

// Each value is encoded by itself, so a "&" or "=" inside a name cannot start a new field: "A&B"
// becomes "A%26B".
QString Encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QString Text(const Fields& fields)
{
    QString text = QStringLiteral("app=") + Encoded(QStringLiteral("1.0.2 build %1").arg(Build::Number))
        + QStringLiteral("&os=") + Encoded(FSUAE::OSName());
    if (fields.aboutGame)
        text += QStringLiteral("&about=game&file=") + Encoded(fields.file) + QStringLiteral("&name=")
            + Encoded(fields.name);
    else
        text += QStringLiteral("&about=emulator");
    if (!fields.who.isEmpty())
        text += QStringLiteral("&who=") + Encoded(fields.who);
    return text;
}

QString Address(const Fields& fields)
{
    return Net::ServiceUrl(QStringLiteral("/api/report.php?")) + Net::PackQuery(Text(fields));
}

} // namespace ReportQuery
