#include "app/ChoiceWindow.h"

#include "app/ScreenFit.h"
#include "appearance/ThemeStyle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kMargin = 20;
constexpr int kButtonHeight = 28;
constexpr int kButtonStep = 34;
} // namespace

ChoiceWindow::ChoiceWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setFixedSize(Width, 260);
    setModal(true);
    ScreenFit::Keep(this);
}

int ChoiceWindow::AddTexts(const QString& title, const QString& heading, const QString& detail)
{
    setWindowTitle(title);
    auto* headingLabel = new QLabel(heading, this);
    headingLabel->setTextFormat(Qt::PlainText);
    QFont bold = headingLabel->font();
    bold.setBold(true);
    headingLabel->setFont(bold);
    headingLabel->setWordWrap(true);
    headingLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    headingLabel->setGeometry(kMargin, 18, Width - 2 * kMargin, 40);
    if (detail.isEmpty())
        return 64;
    auto* detailLabel = new QLabel(detail, this);
    detailLabel->setTextFormat(Qt::PlainText);
    QFont small = detailLabel->font();
    small.setPointSize(11);
    detailLabel->setFont(small);
    detailLabel->setWordWrap(true);
    detailLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    detailLabel->setGeometry(kMargin, 64, Width - 2 * kMargin, 34);
    return 104;
}

QPushButton* ChoiceWindow::AddButton(const QString& caption, const QRect& place)
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(place);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, button] { OnChoice(button); });
    Buttons << button;
    return button;
}

int ChoiceWindow::Ask(QWidget* parent, const QString& title, const QString& heading, const QString& detail,
    const QStringList& choices, int defaultIndex)
{
    int y = AddTexts(title, heading, detail);
    Buttons.clear();
    for (int i = 0; i < choices.size(); ++i) {
        QPushButton* button = AddButton(choices[i], QRect(kMargin, y, Width - 2 * kMargin, kButtonHeight));
        const bool disabled = Disabled.contains(i);
        button->setEnabled(!disabled);
        button->setDefault(i == defaultIndex && !disabled);
        y += kButtonStep;
    }
    setFixedHeight(y + 12);
    ShowModal(parent);
    return Chosen;
}

bool ChoiceWindow::AskText(QWidget* parent, const QString& title, const QString& heading,
    const QString& detail, const QString& initial, int maxLength, QString& text)
{
    const int y = AddTexts(title, heading, detail);
    Field = new QLineEdit(initial, this);
    Field->setGeometry(kMargin, y, 300, 26);
    if (maxLength > 0)
        Field->setMaxLength(maxLength);
    Buttons.clear();
    AddButton(QStringLiteral("OK"), QRect(Width - 120, y, 100, kButtonHeight))->setDefault(true);
    setFixedHeight(y + 46);
    Field->setFocus();
    ShowModal(parent);
    if (Chosen != 0)
        return false;
    text = TypedText;
    return true;
}

void ChoiceWindow::ShowModal(QWidget* parent)
{
    Chosen = -1;
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());
    Theme::ApplyTo(this);
    exec();
}

void ChoiceWindow::OnChoice(QPushButton* button)
{
    Chosen = int(Buttons.indexOf(button));
    if (Field)
        TypedText = Field->text();
    accept();
}

void ChoiceWindow::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: only the close box leaves without an answer.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
