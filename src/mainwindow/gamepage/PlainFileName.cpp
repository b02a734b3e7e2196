#include "mainwindow/gamepage/PlainFileName.h"

namespace PlainFileName {

bool IsPlain(const QString& name)
{
    if (name.trimmed().isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")))
        return false;
    // "C:" and the like would name another drive's folder on some systems.
    return !(name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter());
}

} // namespace PlainFileName
