/*
 * Works out how much of a label's text fits and paints that much. Shown() is the one measure: the
 * painting follows it directly and the tooltip through Cut(), so both agree on whether the text is
 * cut. The result is not stored but measured again at each paint or tooltip, so a new size, font
 * or text needs no call to refresh it.
 */
#include "appearance/FitLabel.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace {

const QChar kEllipsis(0x2026);

} // namespace

QRect FitLabel::TextRect() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

QString FitLabel::Shown() const
{
    // Rich text is never cut, as a cut could fall inside a tag. Cut() is then false and QLabel
    // does the painting.
    if (textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text())))
        return text();
    if (wordWrap())
        return WrappedShown();
    return QFontMetrics(font(), this).elidedText(text(), Qt::ElideRight, std::max(0, TextRect().width()));
}

// The longest start of the text, cut after a word, that fits the label's lines with "…" after it.
QString FitLabel::WrappedShown() const
{
    const QRect room = TextRect();
    const QFontMetrics metrics(font(), this);
    const auto fits = [&](const QString& candidate) {
        // The great height lets the text wrap downwards freely, so its real height can be compared
        // with the room. The width is checked as well, because a single word wider than the room
        // cannot wrap.
        const QRect needed = metrics.boundingRect(
            QRect(0, 0, room.width(), 100'000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, candidate);
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    if (fits(text()))
        return text();
    // Positions just behind each word: "ab cd ef" gives 2 and 5. The end of the last word is not
    // among them, as the whole text has already failed.
    QList<qsizetype> wordEnds;
    for (qsizetype i = 1; i < text().size(); ++i)
        if (text().at(i).isSpace() && !text().at(i - 1).isSpace())
            wordEnds.append(i);
    // What remains when not even the first word fits: the ellipsis alone, or nothing if that is
    // too large too.
    QString best = fits(QString(kEllipsis)) ? QString(kEllipsis) : QString();
    qsizetype low = 0;
    qsizetype high = wordEnds.size() - 1;
    // A binary search, which relies on a longer start needing at least as much room as a shorter
    // one. `best` holds the longest candidate that has passed so far.
    while (low <= high) {
        const qsizetype middle = (low + high) / 2;
        const QString candidate = text().left(wordEnds[middle]) + kEllipsis;
        if (fits(candidate)) {
            best = candidate;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

bool FitLabel::Cut() const
{
    return Shown() != text();
}

QString FitLabel::Tip() const
{
    if (!Cut())
        return toolTip();
    return toolTip().isEmpty() ? text() : text() + QLatin1Char('\n') + toolTip();
}

void FitLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = Shown();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter g(this);
    drawFrame(&g);
    // Swaps left and right alignment in a right-to-left layout, which drawItemText() does not do
    // by itself.
    int flags = QStyle::visualAlignment(layoutDirection(), alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    style()->drawItemText(&g, TextRect(), flags, palette(), isEnabled(), shown, foregroundRole());
}

bool FitLabel::event(QEvent* event)
{
    // An uncut label leaves the event to QLabel, which shows the label's own tooltip.
    if (event->type() == QEvent::ToolTip && Cut()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), Tip(), this);
        return true;
    }
    return QLabel::event(event);
}
