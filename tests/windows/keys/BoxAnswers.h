#pragma once

// Answers every message box that opens while it lives with the button of one caption, and keeps the
// boxes' texts, for tests of windows that tell and ask.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class BoxAnswers {
public:
    explicit BoxAnswers(const QString& caption)
    {
        QObject::connect(&poll, &QTimer::timeout, [this, caption] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == last)
                return;
            for (QAbstractButton* button : box->buttons()) {
                if (QString(button->text()).remove(QLatin1Char('&')) == caption) {
                    last = box;
                    texts.append(box->text());
                    button->click();
                    return;
                }
            }
        });
        poll.start(10);
    }

    QStringList texts;

private:
    QTimer poll;
    QPointer<QMessageBox> last;
};
