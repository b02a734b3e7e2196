/*
 * Catches what goes wrong while the program runs and tells the user about it. An exception that
 * escapes an event handler ends in notify, is written to the crash log with the last step and the
 * stack, and is then shown in a box; a failed start takes the same path to the log with its own
 * text. Ordinary messages and questions are shown over the window that DialogParent finds. The
 * update log is kept apart from this, and its own failures are swallowed.
 */
#include "app/App.h"

#include "app/CrashLog.h"
#include "app/EndNotes.h"
#include "app/PlainText.h"
#include "core/BoundedLog.h"
#include "core/Clock.h"
#include "core/LocalDB.h"
#include "platform/platform.h"

#include <QDir>
#include <QMessageBox>

// Holds only a pointer, so the text it is set to has to stay alive, as a string literal does. Null
// means no step was noted.
std::atomic<const char*> App::lastStep{nullptr};

namespace {
constexpr qint64 kUpdateLogKeepAtMost = 99'999;

// The crash log lies in the data folder; without one, in this user's private temporary folder, so that
// the report of a failed start is kept too. Empty when neither can be used.
QString CrashLogFile()
{
    try {
        return LocalDB::DataFolder() + QStringLiteral("/crash-log.txt");
    } catch (const std::exception&) {
        const QString spare = Platform::PrivateTempFolder();
        return spare.isEmpty() ? QString() : spare + QStringLiteral("/crash-log.txt");
    }
}

// An empty file means there was no place to write; a file with an empty unsaved means the entry
// was saved; both filled means the writing failed.
struct LoggedFailure {
    QString entry;
    QString file; // empty when there was nowhere to write it
    QString unsaved; // why it could not be written there; empty when it was
};

LoggedFailure LogFailure(const std::exception* failure)
{
    LoggedFailure logged;
    // The entry is made before a file is looked for, so the message can show it even when nothing
    // can be written.
    logged.entry = CrashLog::Entry(
        Net::NowDT(), CrashLog::FailureLine(failure), App::LastStep(), CrashLog::CurrentStack());
    logged.file = CrashLogFile();
    if (!logged.file.isEmpty())
        CrashLog::Append(logged.file, logged.entry, &logged.unsaved);
    return logged;
}
} // namespace

// QApplication keeps the reference to argc, so the caller's variable has to outlive this object.
App::App(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Pelloquin"));
}

App* App::Instance()
{
    // Gives null before the application exists or when it is of another class.
    return qobject_cast<App*>(QCoreApplication::instance());
}

QString App::LastStep()
{
    const char* step = lastStep.load(std::memory_order_acquire);
    return step ? QString::fromLatin1(step) : QString();
}

// A null failure stands for something thrown that is not a std::exception. With no file to write
// to, the message names the bare "crash-log.txt".
bool App::HandleFailure(const std::exception* failure)
{
    const LoggedFailure logged = LogFailure(failure);
    ShowFailureMessage(CrashLog::Message(
        logged.file.isEmpty() ? QStringLiteral("crash-log.txt") : logged.file, logged.entry, logged.unsaved));
    return true;
}

void App::ReportFailedStart(const std::exception& failure)
{
    QString message = QStringLiteral("Pelloquin cannot start: %1.").arg(QString::fromUtf8(failure.what()));
    const LoggedFailure logged = LogFailure(&failure);
    // With no file at all, the message says nothing about the details.
    if (!logged.file.isEmpty() && logged.unsaved.isEmpty())
        message += QStringLiteral("\r\n\r\nThe details were saved in %1.")
                       .arg(QDir::toNativeSeparators(logged.file));
    else if (!logged.file.isEmpty())
        message += QStringLiteral("\r\n\r\nThe details could not be saved in %1 (%2).")
                       .arg(QDir::toNativeSeparators(logged.file), logged.unsaved);
    ShowFailureMessage(message);
}

// Exceptions must not pass through Qt's event loop, so they stop here, and the event counts as not
// handled. The box shown meanwhile runs its own event loop, whose events come through here too.
bool App::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        HandleFailure(&failure);
    } catch (...) {
        HandleFailure(nullptr);
    }
    return false;
}

void App::ShowFailureMessage(const QString& message)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pelloquin"), message, QMessageBox::Ok);
    PlainBox(box);
    box.exec();
}

void App::UpdateLog(const QString& message)
{
    try {
        const QString file = LocalDB::DataFolder() + QStringLiteral("/update-log.txt");
        AppendBoundedLine(file,
            Net::LogStamp(Net::NowDT()) + QStringLiteral("  ") + message + QStringLiteral("\r\n"),
            kUpdateLogKeepAtMost);
    } catch (const std::exception&) {
        // The update log never stops the program.
    }
}

QWidget* App::DialogParent() const
{
    // The modal window comes first, since a box owned by a window behind it could end up blocked
    // or hidden. Then comes the active window, then any visible one, and null leaves the box
    // without an owner.
    if (QWidget* modal = activeModalWidget(); modal && modal->isVisible())
        return modal;
    if (QWidget* active = activeWindow(); active && active->isVisible())
        return active;
    for (QWidget* window : topLevelWidgets()) {
        if (window->isWindow() && window->isVisible())
            return window;
    }
    return nullptr;
}

void App::TellUser(const QString& message)
{
    if (App* app = Instance())
        app->Tell(message);
}

void App::Tell(const QString& message)
{
    // Nobody answers a box while the system ends the program: the next start says it.
    if (Platform::EndRequested()) {
        EndNotes::Keep(message);
        return;
    }
    QWidget* owner = DialogParent();
    QString title = QStringLiteral("Pelloquin");
    for (QWidget* window : topLevelWidgets()) {
        // Compares the class name as text, so the main window's header is not needed here. Without
        // such a window the title stays "Pelloquin".
        if (window->inherits("MainWindow")) {
            title = window->windowTitle();
            break;
        }
    }
    QMessageBox box(QMessageBox::Information, title, message, QMessageBox::Ok, owner);
    PlainBox(box);
    box.exec();
}

QAbstractButton* App::ShowDialog(QMessageBox& dialog)
{
    PlainBox(dialog);
    if (QWidget* parent = DialogParent()) {
        // Setting a parent replaces the window flags, so they are passed along with Qt::Dialog;
        // otherwise the box would become a plain child inside the parent.
        dialog.setParent(parent, dialog.windowFlags() | Qt::Dialog);
        dialog.setWindowModality(Qt::WindowModal);
    } else {
        // Without a parent there is no single window to block, so the whole application is
        // blocked.
        dialog.setWindowModality(Qt::ApplicationModal);
    }
    dialog.exec();
    // Known only after exec has returned. The button belongs to the dialog and is valid only as
    // long as the caller keeps it.
    return dialog.clickedButton();
}
