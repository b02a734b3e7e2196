/*
 * Gathers those of five start-area captions that exist, in a fixed order; labels not built or
 * already deleted are left out.
 */
#include "mainwindow/pages/PageControls.h"

#include <QLabel>

QList<QLabel*> PageControls::OtherCaptions() const
{
    QList<QLabel*> captions;
    for (QLabel* label : {VersionLabel.data(), StateLabel.data(), ControllerLabel.data(), SlotLabel.data(),
             HostServerLabel.data()}) {
        if (label)
            captions.append(label);
    }
    return captions;
}
