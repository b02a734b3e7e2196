/*
 * Replaces hidden characters in names for display and words a name's refusal, taking any name
 * without a backslash to hold a control character.
 */
#include "import/Refusals.h"

#include "core/HiddenChars.h"

namespace Import {

QString Shown(const QString& name)
{
    return ReplaceHiddenChars(name, QChar(QChar::ReplacementCharacter));
}

QString NameRefusal(const QString& name)
{
    if (name.contains(QLatin1Char('\\')))
        return QStringLiteral("the name holds a backslash");
    return QStringLiteral("the name holds a control character");
}

} // namespace Import
