#pragma once

// The pictures of the game on the game page: held in the order of their numbers (1 the title picture,
// 2 and up the further ones), one of them on show, stepped through with wrap-around. Plus the
// geometry of the picture area and of the big picture, and what a click or key there means.

#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

class PictureSet {
public:
    // The most bytes of pictures held at once: a picture that would pass it is not held.
    static constexpr qint64 kBudgetBytes = qint64(256) << 20;
    explicit PictureSet(qint64 budgetBytes = kBudgetBytes)
        : budget(budgetBytes)
    {
    }

    void Clear();
    // A downloaded picture with its number; picture 1, or the first to arrive, goes on show, and the
    // picture on show stays the same when another arrives. Gives the index it took; -1 when the
    // picture would pass the budget.
    qsizetype Place(qint64 number, const QImage& picture);
    // A picture numbered after the last one (pictures read from files), unless it would pass the
    // budget.
    void Append(const QImage& picture);
    qint64 HeldBytes() const { return held; }
    // Shows the picture `delta` places further, wrapping around; false with fewer than two.
    bool Step(int delta);

    qsizetype Count() const { return pics.size(); }
    bool IsEmpty() const { return pics.isEmpty(); }
    qsizetype ShownIndex() const { return shown; }
    bool HasShown() const { return shown >= 0 && shown < pics.size(); }
    const QImage& ShownPicture() const { return pics.at(shown); }
    const QList<qint64>& Numbers() const { return numbers; }
    // "k / n", empty without pictures.
    QString Counter() const;

private:
    bool Fits(const QImage& picture) const { return held + picture.sizeInBytes() <= budget; }

    qint64 budget;
    qint64 held = 0;
    QList<QImage> pics;
    QList<qint64> numbers;
    qsizetype shown = -1;
};

namespace Pictures {

// The file name suffix of a picture number: "" for 1 and below, else "_" and at least two digits.
QString Suffix(qint64 number);

// The address up to and including its last "/"; empty without one.
QString FolderOf(const QString& address);

// Where a picture of the size is drawn in the picture area: scaled to fit, centred.
QRectF ShotPlace(const QSize& area, const QSize& picture);

enum class Click { Nothing, Back, Forward, BigPicture, Close };

// A press on the picture area whose picture was painted from `left` to `right`.
Click ShotClick(int width, int left, int right, int x, bool contextual);

// Where the big picture is drawn in an overlay of the size: fitted into the overlay less its margins,
// enlarged only by whole factors, centred 15 pixels above the middle.
QRectF BigPlace(const QSize& overlay, const QSize& picture);

// A press on the big picture overlay with `count` pictures.
Click BigClick(int width, qsizetype count, int x);

// A key on the big picture overlay, by the character code the overlay expects (28 to 31 arrows, 32
// space, 27 Esc, 13 Return, 3 Enter).
Click BigKey(int code);

// The caption under the big picture.
QString BigCaption(const QString& gameName, qsizetype shown, qsizetype count);

// The caption as drawn within `room` pixels: the one line in `font` where it fits; else the game's name
// and the picture's number over the help, in the largest size down to 9 points at which both fit (a
// name too long even then ends in "…").
struct CaptionLines {
    QFont font;
    QStringList lines;
};
CaptionLines FitBigCaption(
    const QFont& font, const QString& gameName, qsizetype shown, qsizetype count, int room);

} // namespace Pictures
