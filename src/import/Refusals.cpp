#include "import/Refusals.h"

#include "core/HiddenChars.h"

namespace Import {

QString Shown(const QString& name)
{
    return ReplaceHiddenChars(name, QChar(QChar::ReplacementCharacter));
}

} // namespace Import
