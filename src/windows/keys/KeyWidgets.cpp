#include "windows/keys/KeyWidgets.h"

#include "app/App.h"
#include "app/PlainText.h"
#include "appearance/FitLabel.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace KeyWidgets {

namespace {

constexpr double kLeastPoints = 7;
const char* const kWholeSize = "wholePointSize";

// Whether the label shows its whole text in its room, over all its lines when it wraps.
bool Whole(const QLabel* label)
{
    if (const auto* fitting = qobject_cast<const FitLabel*>(label);
        fitting && fitting->Shown() != label->text())
        return false;
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const QFontMetrics metrics(label->font(), label);
    const QSize needed = label->wordWrap()
        ? metrics
              .boundingRect(QRect(0, 0, room.width(), 100'000),
                  Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label->text())
              .size()
        : QSize(metrics.horizontalAdvance(label->text()), metrics.height());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// Gives the label the largest point size, from the one it had at the first `ShowWhole` down to
// kLeastPoints, at which its text shows whole.
void Fit(QLabel* label)
{
    const double largest = label->property(kWholeSize).toDouble();
    if (largest <= 0)
        return; // a font sized in pixels stays as it is
    QFont font = label->font();
    for (double size = largest;; size -= 0.5) {
        font.setPointSizeF(size);
        label->setFont(font);
        if (size <= kLeastPoints || Whole(label))
            return;
    }
}

// Fits the label again when its room changes.
class FitOnResize : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            Fit(static_cast<QLabel*>(watched));
        return false;
    }
};

} // namespace

void FixWindow(QDialog* window, const QString& title, int width, int height)
{
    window->setWindowFlags(
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    window->setWindowTitle(title);
    window->setModal(true);
    window->setFixedSize(width, height);
}

QLabel* NewLabel(QWidget* window, const QString& text, int left, int top, int width)
{
    auto* label = new FitLabel(text, window);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(left, top, width, 22);
    return label;
}

QPushButton* NewButton(QWidget* window, const QString& caption, int left, int top, int width, int height)
{
    auto* button = new QPushButton(caption, window);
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
    label->resize(width, height);
    Smaller(label);
    return label;
}

void Smaller(QWidget* control)
{
    QFont font = control->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(7.0, font.pointSizeF() - 1));
    control->setFont(font);
}

void SmallerIfWide(QLabel* label)
{
    if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
        Smaller(label);
}

void ShowWhole(QLabel* label, const QString& text)
{
    if (!label->property(kWholeSize).isValid()) {
        label->setProperty(kWholeSize, label->font().pointSizeF());
        label->installEventFilter(new FitOnResize(label));
    } else if (text == label->text()) {
        return;
    }
    label->setText(text);
    Fit(label);
}

void SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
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
    return box.clickedButton() == act;
}

} // namespace KeyWidgets
