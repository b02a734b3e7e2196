#pragma once

#include "mainwindow/options/OptionHost.h"

#include <QHash>
#include <QLabel>
#include <QWidget>

// The main window as the option controls see it: a plain page that holds the controls where they are
// placed, and plain answers.
class OptionFakeHost : public OptionHost {
public:
    void PlaceOption(QWidget* control, const QRect& rect) override
    {
        control->setParent(&page);
        control->setGeometry(rect);
        control->show();
        placed.append(control);
    }
    void SetRole(QWidget* control, const QString& role) override { roles.insert(control, role); }
    QList<QLabel*> OtherCaptions() const override { return others; }
    bool NameTagLocked() const override { return locked; }
    bool BgBehind(QPainter&, const QWidget*) override { return false; }
    QString ThumbCacheFile() const override { return thumbFile; }
    int ThumbsAgeDays() override { return thumbAge; }
    int PrefetchTotal() const override { return prefetch; }

    QWidget page;
    QList<QWidget*> placed;
    QHash<const QWidget*, QString> roles;
    QList<QLabel*> others;
    bool locked = false;
    QString thumbFile;
    int thumbAge = -1;
    int prefetch = 0;
};
