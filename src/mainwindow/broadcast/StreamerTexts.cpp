/*
 * Makes the texts and pictures for a streamed game from the values passed in, keeping no state
 * between calls. The chat form is built in layers: names are joined into a list, the list goes
 * into the message, and both are encoded into the form body. The picture side fits an image into a
 * small black box, or draws the title on a black card where there is no image.
 */
#include "mainwindow/broadcast/StreamerTexts.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace StreamerTexts {

namespace {

// Encodes a form value, so that "&" or "=" in a title cannot split the field: "A & B" becomes
// "A%20%26%20B". The result is plain ASCII, so fromLatin1 loses nothing.
QString Enc(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QString TitleLine(const QStringList& tags, const QString& title)
{
    return tags.isEmpty() ? QStringLiteral("playing: ") + title
                          : tags.join(QLatin1Char(' ')) + QStringLiteral(" playing: ") + title;
}

QString PlayerList(const QStringList& names)
{
    // An empty list gives an empty string and one name stands alone; A, B and C give "A, B & C".
    if (names.size() < 2)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" & ") + names.last();
}

QString ChatMessage(const QString& title, const QStringList& names, const QString& server)
{
    const QString phrase = names.isEmpty() ? QString()
        : names.size() == 1                ? QStringLiteral(" played by ") + PlayerList(names)
                                           : QStringLiteral(" with ") + PlayerList(names);
    return QStringLiteral("Now starting on Pelloquin: ") + title + phrase + QStringLiteral(" (") + server
        + QLatin1Char(')');
}

QString ChatForm(const QString& title, const QStringList& names, const QString& server)
{
    return QStringLiteral("message=") + Enc(ChatMessage(title, names, server)) + QStringLiteral("&game=")
        + Enc(title) + QStringLiteral("&players=") + Enc(PlayerList(names)) + QStringLiteral("&count=")
        + QString::number(names.size()) + QStringLiteral("&server=") + Enc(server);
}

QString OneLineSay(const QString& message)
{
    // The pair goes first, so that a Windows line end becomes one space and not two.
    return QString(message)
        .replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QSize ThumbBox(int n)
{
    return n == 0 ? QSize(140, 112) : QSize(110, 88);
}

QRect ThumbPlace(const QSize& box, const QSize& picture)
{
    // The smaller ratio keeps the whole picture inside the box. For 320x200 in 110x88 it is
    // 0.34375, giving 110x69 placed at 0, 9. The lower limit of 1 avoids a division by zero for an
    // empty picture.
    const double scale = std::min(double(box.width()) / std::max(1, picture.width()),
        double(box.height()) / std::max(1, picture.height()));
    const int w = std::max(1, int(std::lround(picture.width() * scale)));
    const int h = std::max(1, int(std::lround(picture.height() * scale)));
    return {(box.width() - w) / 2, (box.height() - h) / 2, w, h};
}

QImage Thumbnail(const QImage& picture, int n)
{
    const QSize box = ThumbBox(n);
    QImage thumb(box, QImage::Format_RGB32);
    thumb.fill(Qt::black);
    QPainter g(&thumb);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(ThumbPlace(box, picture.size()), picture);
    return thumb;
}

QImage TitleCard(const QString& title)
{
    QImage card(640, 512, QImage::Format_RGB32);
    card.fill(Qt::black);
    QPainter g(&card);
    QFont font = g.font();
    font.setPointSize(28);
    font.setBold(true);
    g.setFont(font);
    g.setPen(Qt::white);
    const QFontMetrics metrics(font);
    // The top is raised by the ascent so that the first line's baseline lies at 250. The height
    // makes up for it, so the area ends at the card's lower edge, 512, with 30 pixels free on each
    // side.
    g.drawText(QRect(30, 250 - metrics.ascent(), 580, 512 - 250 + metrics.ascent()), Qt::TextWordWrap, title);
    return card;
}

} // namespace StreamerTexts
