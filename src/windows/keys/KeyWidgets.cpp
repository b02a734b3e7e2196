/*
 * Makes the controls of the key windows at fixed pixel positions and shows their messages. Each
 * new control has the window as its parent, which deletes it, so callers hold plain pointers.
 * Messages go through the running application when there is one and through a box of their own
 * otherwise.
 */
#include "windows/keys/KeyWidgets.h"

#include "app/App.h"
#include "app/PlainText.h"
#include "app/ScreenFit.h"
#include "appearance/FitLabel.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace KeyWidgets {

void FixWindow(QDialog* window, const QString& title, int width, int height)
{
    // With the customize hint the window gets just the title and close box named here, not the
    // platform's usual set.
    window->setWindowFlags(
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    window->setWindowTitle(title);
    window->setModal(true);
    window->setFixedSize(width, height);
    ScreenFit::Keep(window);
}

QLabel* NewLabel(QWidget* window, const QString& text, int left, int top, int width)
{
    auto* label = new FitLabel(text, window);
    // Names and messages may hold characters such as "<", which automatic detection could take for
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(left, top, width, 22);
    return label;
}

QPushButton* NewButton(QWidget* window, const QString& caption, int left, int top, int width, int height)
{
    auto* button = new QPushButton(caption, window);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter would press the
    // focused one instead of the default button.
    button->setAutoDefault(false);
    button->setGeometry(left, top, width, height);
    return button;
}

QComboBox* NewPop(
    QWidget* window, const QString& name, const QStringList& items, int left, int top, int width)
{
    auto* pop = new QComboBox(window);
    pop->setObjectName(name);
    pop->setGeometry(left, top, width, 24);
    pop->addItems(items);
    return pop;
}

QLabel* NewNote(QWidget* window, const QString& text, int left, int top, int width, int height)
{
    QLabel* label = NewLabel(window, text, left, top, width);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // NewLabel gave it the height of one line; the note needs its full area to wrap.
    label->resize(width, height);
    Smaller(label);
    return label;
}

void Smaller(QWidget* control)
{
    QFont font = control->font();
    // A font sized in pixels has a point size of -1 and is left alone. Otherwise 9 becomes 8,
    // while 7.5 stops at 7.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(7.0, font.pointSizeF() - 1));
    control->setFont(font);
}

void SmallerIfWide(QLabel* label)
{
    if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
        Smaller(label);
}

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    // All three groups are set, or the colour would change when the window loses the focus or the
    // label is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, colour);
    label->setPalette(palette);
}

void Tell(QWidget* window, const QString& message)
{
    if (App* app = App::Instance()) {
        app->Tell(message);
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Pelloquin"), message, QMessageBox::Ok, window);
    PlainBox(box);
    box.exec();
}

bool Ask(QWidget* window, const QString& message, const QString& action)
{
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("Pelloquin"), message, QMessageBox::NoButton, window);
    QPushButton* act = box.addButton(action, QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(act);
    if (App* app = App::Instance())
        return app->ShowDialog(box) == act;
    PlainBox(box);
    box.exec();
    // Cancel and the close box leave another button or none as the clicked one, so both answer
    // false.
    return box.clickedButton() == act;
}

} // namespace KeyWidgets
