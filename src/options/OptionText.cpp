/*
 * Turns settings and option values into short display texts. CaptionAlign and OptIcon read Prefs
 * on each call, so a changed setting shows at the next one; the other functions work from their
 * arguments alone. ShownValue tries the most specific wording first and falls back to the quoted
 * value.
 */
#include "options/OptionText.h"

#include "core/Prefs.h"

#include <QFileInfo>

namespace Options {

namespace {

// The symbol brings its own trailing blanks, so a caption can follow it directly.
struct IconName {
    const char* name;
    const char16_t* symbol;
};

// Symbols the usual desktop font (DejaVu Sans) has, so that no box stands for a missing glyph: a framed
// square for pictures, a screen for the desktop, a drawer for a folder.
const IconName kIcons[] = {
    {"Pictures", u"\u25A3  "},
    {"Downloads", u"\u2B07  "},
    {"Desktop", u"\u25AD  "},
    {"folder", u"\u25A4  "},
    {"reset", u"\u21BA  "},
    {"undo", u"\u21B6 "},
    {"redo", u"\u21B7 "},
};

// The quotes keep a value that reads (empty) apart from one that is empty.
QString PlainShown(const QString& value)
{
    if (value.isEmpty())
        return QStringLiteral("(empty)");
    return QLatin1Char('"') + value + QLatin1Char('"');
}

} // namespace

QString CaptionAlign()
{
    return Prefs::Read(QStringLiteral("caption_align"), QStringLiteral("L"))
                .compare(QLatin1String("R"), Qt::CaseInsensitive)
            == 0
        ? QStringLiteral("R")
        : QStringLiteral("L");
}

QString OptIcon(const QString& name)
{
    if (Prefs::Read(QStringLiteral("option_icons"), QStringLiteral("1")) == QLatin1String("0"))
        return {};
    for (const IconName& icon : kIcons) {
        if (name.compare(QLatin1String(icon.name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(icon.symbol);
    }
    return {};
}

QString ShownValue(const ShownInputs& control, const QString& value)
{
    // Anything but exactly "1" counts as off, the empty value included.
    if (control.kind == OptionKind::Check)
        return value == QLatin1String("1") ? QStringLiteral("on") : QStringLiteral("off");
    if (control.kind == OptionKind::Popup) {
        for (qsizetype i = 0; i < control.rowValues.size(); ++i) {
            if (control.rowValues[i].compare(value, Qt::CaseInsensitive) == 0) {
                // A matching row without a text ends the search, and the value goes on to the
                // wordings below.
                if (i < control.rowTexts.size())
                    return control.rowTexts[i];
                break;
            }
        }
    }
    // Reached only when no row text was found, so a menu row for the empty value wins over
    // "Desktop".
    if (control.shotDirMenu) {
        if (value.isEmpty())
            return QStringLiteral("Desktop");
        // "/home/x/Shots" gives "Shots"; a path ending in a slash has no file name and falls
        // through.
        const QString name = QFileInfo(value).fileName();
        if (!name.isEmpty())
            return name;
    }
    if (control.kind == OptionKind::Slider)
        return value + QLatin1Char('%');
    return PlainShown(value);
}

QString BreakablePath(const QString& path, QChar separator)
{
    constexpr qsizetype kLineLimit = 47;
    QStringList lines;
    QString line;
    const QStringList parts = path.split(separator);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = i == 0 ? parts[i] : separator + parts[i];
        // With 40 characters in the line, a part of 6 still fits (46), while one of 7 makes 47 and
        // starts a new line.
        if (!line.isEmpty() && line.size() + part.size() >= kLineLimit) {
            lines.append(line);
            line = part;
        } else {
            line += part;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

QString DigitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        // Compared by range because QChar::isDigit would also take the digits of other scripts;
        // "-12.5" gives "125".
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

} // namespace Options
