#include "app/App.h"

#include "app/CrashLog.h"
#include "core/BoundedLog.h"
#include "core/Clock.h"
#include "core/LocalDB.h"

#include <QMessageBox>

std::atomic<const char*> App::lastStep{nullptr};

namespace {
constexpr qint64 kUpdateLogKeepAtMost = 99'999;
}

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Pelloquin"));
}

App* App::Instance()
{
    return qobject_cast<App*>(QCoreApplication::instance());
}

QString App::LastStep()
{
    const char* step = lastStep.load(std::memory_order_acquire);
    return step ? QString::fromLatin1(step) : QString();
}

bool App::HandleFailure(const std::exception* failure)
{
    const QString entry
        = CrashLog::Entry(Net::NowDT(), CrashLog::FailureLine(failure), LastStep(), CrashLog::CurrentStack());
    QString file;
    try {
        file = LocalDB::DataFolder() + QStringLiteral("/crash-log.txt");
        CrashLog::Append(file, entry);
    } catch (const std::exception&) {
        file = QStringLiteral("crash-log.txt");
    }
    ShowFailureMessage(CrashLog::Message(file, entry));
    return true;
}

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
    box.setTextFormat(Qt::PlainText);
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

void App::Tell(const QString& message)
{
    QWidget* owner = DialogParent();
    QString title = QStringLiteral("Pelloquin");
    for (QWidget* window : topLevelWidgets()) {
        if (window->inherits("MainWindow")) {
            title = window->windowTitle();
            break;
        }
    }
    QMessageBox box(QMessageBox::Information, title, message, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QAbstractButton* App::ShowDialog(QMessageBox& dialog)
{
    if (QWidget* parent = DialogParent()) {
        dialog.setParent(parent, dialog.windowFlags() | Qt::Dialog);
        dialog.setWindowModality(Qt::WindowModal);
    } else {
        dialog.setWindowModality(Qt::ApplicationModal);
    }
    dialog.exec();
    return dialog.clickedButton();
}
