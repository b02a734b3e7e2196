/*
 * Ties the option controls' interface to one main controller; the constructor just stores the
 * reference, so no part of the controller is used until a method is called.
 */
#pragma once

// The main window's answers to the option controls.

#include "mainwindow/options/OptionHost.h"

class MainController;

class ControllerOptionHost : public OptionHost {
public:
    explicit ControllerOptionHost(MainController& controller);

    void PlaceOption(QWidget* control, const QRect& rect) override;
    void SetRole(QWidget* control, const QString& role) override;
    QList<QLabel*> OtherCaptions() const override;
    bool NameTagLocked() const override;
    bool BgBehind(QPainter& g, const QWidget* control) override;
    QString ThumbCacheFile() const override;
    int ThumbsAgeDays() override;
    int PrefetchTotal() const override;

private:
    // Not owned, and must outlive this host.
    MainController& c;
};
