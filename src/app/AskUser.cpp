/*
 * Builds the two-button question box and reduces the answer to a yes or no. The shorter overload
 * only supplies the title. With an application object the box goes through its ShowDialog; without
 * one it is made plain and run here.
 */
#include "app/AskUser.h"

#include "app/App.h"
#include "app/PlainText.h"

#include <QMessageBox>
#include <QPushButton>

bool AskUser(QWidget* over, const QString& message, const QString& explanation, const QString& action,
    const QString& cancel)
{
    return AskUser(over, QStringLiteral("Pelloquin"), message, explanation, action, cancel);
}

bool AskUser(QWidget* over, const QString& title, const QString& message, const QString& explanation,
    const QString& action, const QString& cancel)
{
    QMessageBox box(QMessageBox::NoIcon, title, message, QMessageBox::NoButton, over);
    box.setInformativeText(explanation);
    QPushButton* act = box.addButton(action, QMessageBox::AcceptRole);
    // Either way the second button has the reject role, so Escape and the close box count as
    // cancelling.
    if (cancel.isEmpty())
        box.addButton(QMessageBox::Cancel);
    else
        box.addButton(cancel, QMessageBox::RejectRole);
    box.setDefaultButton(act);
    QAbstractButton* pressed = nullptr;
    if (App* app = App::Instance()) {
        pressed = app->ShowDialog(box);
    } else {
        PlainBox(box);
        box.setWindowModality(Qt::WindowModal);
        box.exec();
        pressed = box.clickedButton();
    }
    // Another button, or none at all, counts as a no.
    return pressed == act;
}
