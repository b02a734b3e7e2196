/*
 * Carries a window's identity from the running copy to a later one. AnnounceInstanceWindow starts
 * listening and then writes the process and window ids; a later copy parses them and sends them
 * back in its raise request. The handler acts only when both match, so ids left by an earlier run
 * raise nothing.
 */
#include "app/InstanceWindow.h"

#include "app/App.h"
#include "core/LocalDB.h"
#include "platform/platform.h"

#include <QPointer>
#include <QWidget>

#include <QRegularExpression>

namespace {

// The leading number of a line, as a lenient reader takes it: "12abc" is 12, "abc" is 0.
qint64 LeadingNumber(const QString& line)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = number.match(line);
    // Digits too large for 64 bits also give 0.
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

} // namespace

QString InstanceWindowFile()
{
    return LocalDB::DataFolder() + QStringLiteral("/.instance-window");
}

QByteArray InstanceWindowText(quint32 processId, qint64 windowId)
{
    return QByteArray::number(processId) + "\r\n" + QByteArray::number(windowId) + "\r\n";
}

std::optional<InstanceWindow> ParseInstanceWindow(const QByteArray& content)
{
    QString text = QString::fromUtf8(content).trimmed();
    // The pairs must go first: replacing lone CRs before them would put an empty line between the
    // numbers, and the window id would read as 0. Trimming has already dropped the closing line
    // end, so "4242\r\n77\r\n" gives exactly "4242" and "77".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() < 2)
        return std::nullopt;
    return InstanceWindow{quint32(LeadingNumber(lines[0])), LeadingNumber(lines[1])};
}

void AnnounceInstanceWindow(QWidget* window, const QString& instanceName)
{
    const quint32 processId = Platform::ProcessId();
    // Asking for the id makes Qt create the native window if there is none yet.
    const qint64 windowId = qint64(window->winId());
    // Listening before the file names the window: a copy that reads the file can always reach it.
    QPointer<QWidget> guarded(window);
    const QString unheard = Platform::ListenForRaiseRequests(
        instanceName, [guarded, processId, windowId](quint32 pid, qint64 id) {
            // The guarded pointer turns null when the widget is destroyed, so a late request is
            // refused.
            if (!guarded || pid != processId || id != windowId)
                return false;
            if (guarded->isMinimized())
                guarded->showNormal();
            guarded->show();
            guarded->raise();
            guarded->activateWindow();
            return true;
        });
    if (!unheard.isEmpty() && App::Instance())
        App::Instance()->UpdateLog(
            QStringLiteral("a later copy cannot bring this window forward: ") + unheard);
    try {
        LocalDB::WriteOwnFile(
            InstanceWindowFile(), InstanceWindowText(processId, windowId), LocalDB::kSmallFileMost);
    } catch (const std::exception&) {
    }
}
