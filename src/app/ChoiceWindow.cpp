/*
 * Lays out and runs a modal question by fixed coordinates, without a layout object. Ask and
 * AskText first place the texts, which give the height where the controls start, then add buttons,
 * fix the window's height and block in ShowModal. A click stores the button's index and any typed
 * text before closing the dialog, and the waiting method reads them afterwards. Escape is
 * swallowed, so it never counts as an answer.
 */
#include "app/ChoiceWindow.h"

#include "app/ScreenFit.h"
#include "appearance/ThemeStyle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr int kMargin = 20;
constexpr int kHeadingTop = 18;
// The least heights of the heading and the detail, and the room under each of them.
constexpr int kHeadingHeight = 40;
constexpr int kDetailHeight = 34;
constexpr int kTextGap = 6;
constexpr int kButtonHeight = 28;
// 28 for the button and 6 of room below it.
constexpr int kButtonStep = 34;

// A word-wrapped label across the window at that height, as tall as its text needs and never shorter
// than the least height; gives the height.
int PlaceChoiceText(QLabel* label, int top, int least)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int width = ChoiceWindow::Width - 2 * kMargin;
    // Wrapping and the label's font must be set by now, or the height would be measured for other
    // lines than those shown.
    const int height = std::max(least, label->heightForWidth(width));
    label->setGeometry(kMargin, top, width, height);
    return height;
}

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
    QFont bold = headingLabel->font();
    bold.setBold(true);
    headingLabel->setFont(bold);
    // A heading that fits in 40 puts this at 18 + 40 + 6 = 64; a detail that fits in 34 then gives
    // 64 + 34 + 6 = 104.
    const int detailTop = kHeadingTop + PlaceChoiceText(headingLabel, kHeadingTop, kHeadingHeight) + kTextGap;
    if (detail.isEmpty())
        return detailTop;
    auto* detailLabel = new QLabel(detail, this);
    QFont small = detailLabel->font();
    small.setPointSize(11);
    detailLabel->setFont(small);
    return detailTop + PlaceChoiceText(detailLabel, detailTop, kDetailHeight) + kTextGap;
}

QPushButton* ChoiceWindow::AddButton(const QString& caption, const QRect& place)
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(place);
    // Buttons in a dialog are auto-default otherwise, and the focused one would take Enter from
    // the chosen default.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, button] { OnChoice(button); });
    // The position in this list is the answer, so buttons must be added in the order of the
    // choices.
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
        // A greyed choice is never the default, and an index outside the list leaves no default.
        button->setDefault(i == defaultIndex && !disabled);
        y += kButtonStep;
    }
    // Three choices starting at 104 end at 104 + 3 * 34 = 206, which makes the window 218 high.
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
    // OK is the only button, so its index is 0; -1 means the window was closed.
    if (Chosen != 0)
        return false;
    text = TypedText;
    return true;
}

void ChoiceWindow::ShowModal(QWidget* parent)
{
    Chosen = -1;
    // The flags are passed again because setParent without them would turn the dialog into an
    // embedded child widget.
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
