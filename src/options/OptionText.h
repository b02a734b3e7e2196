#pragma once

// Small texts of the Options page worked out from settings: the caption alignment, the symbols
// before some captions, how the change history shows a value, and long folder paths broken into lines.

#include "options/OptionRegistry.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace Options {

// "R" when `caption_align` is "R" (either case), else "L".
QString CaptionAlign();

// The symbol and blanks that go before a caption of that name ("reset", "undo", "folder", ...);
// empty for an unknown name or with `option_icons` "0".
QString OptIcon(const QString& name);

// How the change history shows a stored value of an option. For a pop-up menu the rows' texts and
// stored values are given; for the screenshot folder menu (`shotDirMenu`) the empty value is the
// desktop and a path shows as its folder's name.
struct ShownInputs {
    std::optional<OptionKind> kind; // none: not an option control
    QStringList rowTexts;
    QStringList rowValues;
    bool shotDirMenu = false;
};
QString ShownValue(const ShownInputs& control, const QString& value);

// The path broken in front of separators into lines of at most 46 characters, unless one part is
// longer and stands alone; every line after the first begins with the separator.
QString BreakablePath(const QString& path, QChar separator);

// The characters 0 to 9 of the text, in order.
QString DigitsOnly(const QString& text);

} // namespace Options
