/*
 * Keeps text from being taken as markup in tooltips and message boxes. PlainBox changes only
 * labels that exist when it is called, so set the box's texts first.
 */
#include "app/PlainText.h"

#include "app/BoxWidth.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

QString PlainToolTip(const QString& text)
{
    // Text such as "<b>x</b>" is escaped so that its tags show as typed.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

void PlainBox(QMessageBox& box)
{
    BoxWidth::Keep(box);
    box.setTextFormat(Qt::PlainText);
    for (QLabel* label : box.findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
        // Clears just the two link flags; text selection stays as it was.
        label->setTextInteractionFlags(
            label->textInteractionFlags() & ~(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard));
    }
}
