#include "fsuae/ViewportValue.h"

#include <QRegularExpression>

#include <array>

namespace FSUAE {

namespace {

using Field = std::optional<int>; // none for "*"

struct Group {
    std::array<Field, 4> from; // x, y, width, height the picture is matched by
    std::array<Field, 4> to; // and those it is cropped to
};

// FS-UAE keeps the matched position or length where the crop gives "*", so a crop stays within the
// matched rectangle when its end lies before the least end that rectangle can have.
bool WithinMatched(const Field& fromPos, const Field& fromLen, const Field& toPos, const Field& toLen)
{
    const int leastPos = fromPos.value_or(0);
    const int leastLen = fromLen.value_or(0);
    if (toLen && *toLen < 1)
        return false;
    if (!toPos && !toLen)
        return true;
    if (!toPos)
        return *toLen <= leastLen;
    if (!toLen)
        return *toPos <= leastPos;
    return *toPos + *toLen <= leastPos + leastLen;
}

bool RtgCropFits(const Group& group)
{
    return WithinMatched(group.from[0], group.from[2], group.to[0], group.to[2])
        && WithinMatched(group.from[1], group.from[3], group.to[1], group.to[3]);
}

Field FieldOf(const QString& text)
{
    return text == QLatin1String("*") ? Field() : Field(text.toInt());
}

} // namespace

std::optional<QString> ViewportValue(const QString& value, bool rtg)
{
    static const QString field = QStringLiteral("(\\*|[0-9]{1,3})");
    static const QString four
        = field + QStringLiteral(" +") + field + QStringLiteral(" +") + field + QStringLiteral(" +") + field;
    static const QRegularExpression group(
        QStringLiteral("\\G *") + four + QStringLiteral(" *=> +") + four + QStringLiteral(" *([,;]|\\z)"));
    qsizetype at = 0;
    bool ended = false;
    while (!ended) {
        const QRegularExpressionMatch match = group.match(value, at);
        if (!match.hasMatch())
            return std::nullopt;
        Group read;
        for (int i = 0; i < 4; ++i) {
            read.from[i] = FieldOf(match.captured(1 + i));
            read.to[i] = FieldOf(match.captured(5 + i));
        }
        if (rtg && !RtgCropFits(read))
            return std::nullopt;
        ended = match.captured(9).isEmpty();
        at = match.capturedEnd();
    }
    return value;
}

} // namespace FSUAE
