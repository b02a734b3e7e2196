#include "mainwindow/MainWindow.h"

#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageSwitch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

namespace {

// Room for the frame the window system has not drawn yet: a title bar above, edges around.
constexpr QMargins kFrameGuess(4, 30, 4, 8);

} // namespace

MainWindow::MainWindow()
{
    setWindowTitle(QString::fromLatin1(Title));
    resize(1200, 760);
    setMinimumSize(800, 560);
    setMaximumSize(32000, 32000);
    fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileQuit = fileMenu->addAction(QStringLiteral("E&xit"));
    fileQuit->setMenuRole(QAction::QuitRole);
    connect(fileQuit, &QAction::triggered, this, [this] {
        quitting = true;
        close();
        QApplication::quit();
    });
    OpenOnScreen();
}

MainWindow::~MainWindow() = default;

// The first size and place the window system is given already keep the frame on the screen: it may
// answer that first request after later corrections and the window would take it back. The place is
// the frame's top left corner, as a window manager puts a new frame where the window asked to be.
void MainWindow::OpenOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    resize(size().boundedTo(area.marginsRemoved(kFrameGuess).size()).expandedTo(minimumSize()));
    QRect outer(QPoint(), size().grownBy(kFrameGuess));
    outer.moveCenter(area.center());
    move(outer.topLeft());
}

void MainWindow::Open()
{
    auto made = std::make_unique<MainController>();
    made->Constructor(this);
    controller = std::move(made);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (controller && controller->CloseOverlay(quitting)) {
        event->ignore();
        return;
    }
    if (controller)
        controller->Pages().OnWinClosing();
    event->accept();
}
