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

    static void RecordStep(const char* name) { lastStep.store(name, std::memory_order_release); }
    static QString LastStep();

    // Writes the failure to the crash log and tells the user where it is; the program goes on.
    // Returns true: the failure counts as handled.
    bool HandleFailure(const std::exception* failure);

    virtual void UpdateLog(const QString& message);
    virtual QWidget* DialogParent() const;
    virtual void Tell(const QString& message);
    virtual QAbstractButton* ShowDialog(QMessageBox& dialog);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // Shows the crash message in a plain box with an OK button.
    virtual void ShowFailureMessage(const QString& message);

private:
    static std::atomic<const char*> lastStep;
};
