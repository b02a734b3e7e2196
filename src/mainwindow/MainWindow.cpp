#include "mainwindow/MainWindow.h"

#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageSwitch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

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
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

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
