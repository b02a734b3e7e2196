#pragma once

// The main window as the panel layout sees it: the controls the shell names, its window and its
// page state, and the passes of the neighbouring subsystems.

#include "mainwindow/layout/LayoutHost.h"

#include <QObject>

class MainController;
class QWidget;

// Owned by the controller, like the layout engine that works through it.
class ControllerLayoutHost : public QObject, public LayoutHost {
public:
    explicit ControllerLayoutHost(MainController& controller);

    // The control a name stands for; null when it has not been built.
    QWidget* Widget(Ctl control) const;

    bool Exists(Ctl control) const override;
    QRect Rect(Ctl control) const override;
    void SetRect(Ctl control, const QRect& rect) override;
    bool Visible(Ctl control) const override;
    void SetVisible(Ctl control, bool visible) override;
    void SetAlignment(Ctl control, Qt::Alignment alignment) override;
    double FontSize(Ctl control) const override;
    void SetFontSize(Ctl control, double points) override;
    QFont Font(Ctl control) const override;
    QString Text(Ctl control) const override;
    int LeastWidth(Ctl control) const override;
    int LeastHeight(Ctl control) const override;
    int ListRowHeight(Ctl control) const override;
    bool ListHasHeader(Ctl control) const override;
    void SetColumnWidths(Ctl control, const QString& widths) override;
    void Repaint(Ctl control) override;

    QRect WindowRect() const override;
    QSize WindowMinSize() const override;
    void SetWindowRect(const QRect& rect) override;
    QMargins WindowFrame() const override;
    bool WindowFramed() const override;
    std::optional<QRect> FirstDisplayArea() const override;
    void RepaintWindow() override;
    void FreezeDrawing(bool freeze) override;
    void ClearBgCache() override;
    bool HasBgPicture() const override;
    void ShowStatus(const QString& text) override;

    QFont ThemeFont() const override;
    double OptScale() const override;
    QStringList TabNames() const override;

    Page Mode() const override;
    bool LayoutUnlocked() const override;
    bool ThumbView() const override;
    bool InLobby() const override;
    Page LobbyTab() const override;
    bool LobbyPicking() const override;
    bool LobbyBuilt() const override;
    bool LocalOpen() const override;
    bool FriendsBuilt() const override;
    bool TwitchIsSignedIn() const override;

    void PlaceSplitBar(const QString& name, const QRect& rect, bool visible) override;
    void HideSplitBar(const QString& name) override;

    void SyncStopButton() override;
    void LayoutLobby() override;
    void LayoutLocal() override;
    void PlaceBoxGrips(const QString& area) override;
    void RepaintGrips() override;
    void UpdateGridScroll() override;
    void LayoutOptions() override;
    void LayoutFriends() override;
    void LayoutToast() override;
    void SizeHealthBar() override;
    void ShowBigPicture() override;
    void SyncCovered() override;
    void SyncFriendsArea() override;

private:
    // What the window's frame and menu bar add to the size of its content.
    QSize FrameExtra() const;

    MainController& c;
};
