#pragma once

// The program's one top-level window. Everything it shows and does belongs to its controller.

#include <QMainWindow>

#include <memory>

class MainController;
class QMenu;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    static constexpr const char* Title = "Pelloquin Meridian Edition";

    // Creates the one controller and lets it build the window.
    void Open();

    MainController* Controller() const { return controller.get(); }
    QMenu* FileMenu() const { return fileMenu; }
    QAction* FileQuit() const { return fileQuit; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OpenOnScreen();

    std::unique_ptr<MainController> controller;
    QMenu* fileMenu = nullptr;
    QAction* fileQuit = nullptr;
    bool quitting = false;
};
