// Leaks one block of its own from code that Qt's event loop runs, the way a fault of the program
// would, so that the test run can show the leak check still reports such a leak: suppressions that
// name a Qt library hide every leak with a frame of that library below it.
//   leak_from_event_loop timer     from a QTimer::singleShot lambda
//   leak_from_event_loop expose    from a window's expose event, delivered by Qt's GUI library

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <cstring>

#include <sanitizer/lsan_interface.h>

namespace {

// Not inlined, so that the report names it.
[[gnu::noinline]] void LeakOwnBlock()
{
    char* volatile block = new char[64];
    std::memset(block, 1, 64);
}

class LeakingWindow : public QWindow {
protected:
    void exposeEvent(QExposeEvent*) override
    {
        if (isExposed() && !leaked) {
            leaked = true;
            LeakOwnBlock();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

private:
    bool leaked = false;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString way = app.arguments().value(1);
    LeakingWindow window;
    if (way == QLatin1String("timer")) {
        QTimer::singleShot(0, &app, [] {
            LeakOwnBlock();
            QCoreApplication::quit();
        });
    } else if (way == QLatin1String("expose")) {
        window.show();
    } else {
        return 2;
    }
    app.exec();
    // Checked while the application still exists, as the test programs do; a leak found ends the
    // program with the leak checker's report.
    __lsan_do_leak_check();
    return 0;
}
