#pragma once

// Presses the button of a caption (its "&" marks aside) in the next message box that opens, for tests that
// drive a window whose commands ask first. The returned poll may be deleted to stop waiting.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

inline QTimer* AnswerNextBox(const QString& caption)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, caption] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* button : box->buttons()) {
            if (QString(button->text()).remove(QLatin1Char('&')) == caption) {
                poll->deleteLater();
                poll->stop();
                button->click();
                return;
            }
        }
    });
    poll->start(20);
    return poll;
}
