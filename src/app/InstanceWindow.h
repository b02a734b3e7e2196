#pragma once

// The `.instance-window` file by which a running copy announces its main window to later copies:
// its process id, then its window's id, one a line.

#include <QByteArray>
#include <QString>

#include <optional>

struct InstanceWindow {
    quint32 processId = 0;
    qint64 windowId = 0;
};

QString InstanceWindowFile();

QByteArray InstanceWindowText(quint32 processId, qint64 windowId);

// The two numbers of the file; none when it has fewer than two lines.
std::optional<InstanceWindow> ParseInstanceWindow(const QByteArray& content);

class QWidget;

// Writes `.instance-window` for this copy's main window and lets later copies of the instance named
// bring it to the front. Failures never stop the program: later copies then fall back on their waiting
// rules, and a socket that cannot listen is noted in the update log with its reason.
void AnnounceInstanceWindow(QWidget* window, const QString& instanceName);
