#pragma once

// The application object: the last-step breadcrumb, the handler of unhandled failures, the update
// log and the message helpers every page uses.

#include <QApplication>

#include <atomic>
#include <exception>

class QAbstractButton;
class QMessageBox;

// Records the operation that begins as the application's last step. Takes a string literal only:
// recording stores a pointer and builds nothing.
#define LAST_STEP(name) ::App::RecordStep("" name)

class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);

    static App* Instance();

    // Makes this the only running copy of the installation. False when this copy must quit: another
    // copy holds the lock (its window was brought forward, or the person was told why it cannot be),
    // an older copy did not end in time, or there is no folder for the program's files (the person
    // was told why).
    bool Opening();
    // The code the process ends with after Opening said to quit: 0, or non-zero after a failed start.
    int OpeningExitCode() const { return openingExitCode; }
    static constexpr int kNoDataFolderExitCode = 2;

    // The single-instance lock's name: "Pelloquin-" and the MD5 of the lower-cased executable path.
    static QString InstanceName();

    struct OpeningTimes {
        int retryMs = 250;
        int normalLimitMs = 4000;
        int afterUpdateLimitMs = 30000;
    };
    static OpeningTimes openingTimes;

    static void RecordStep(const char* name) { lastStep.store(name, std::memory_order_release); }
    static QString LastStep();

    // Writes the failure to the crash log and tells the user where it is; the program goes on.
    // Returns true: the failure counts as handled.
    bool HandleFailure(const std::exception* failure);
    // Writes the failure that stops the start to the crash log where one can be written, and tells the
    // person why the program cannot start.
    void ReportFailedStart(const std::exception& failure);

    virtual void UpdateLog(const QString& message);
    virtual QWidget* DialogParent() const;
    // Shows the message in a box; once the system has asked the program to end, keeps it for the next
    // start instead (EndNotes).
    virtual void Tell(const QString& message);
    // Tell on the running application object; nothing without one (tests of parts alone).
    static void TellUser(const QString& message);
    virtual QAbstractButton* ShowDialog(QMessageBox& dialog);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // Shows the crash message, or why this copy cannot start, in a plain box with an OK button.
    virtual void ShowFailureMessage(const QString& message);

private:
    bool TakeInstanceLock();
    // Brings the running copy's window forward; false, with why in words for the person, when it cannot.
    bool FocusOtherInstance(QString* why);

    static std::atomic<const char*> lastStep;
    int openingExitCode = 0;
};
