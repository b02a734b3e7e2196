#include "fsuae/StatePaths.h"

#include <QRegularExpression>

namespace FSUAE {

namespace {

const QRegularExpression& Separators()
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return separators;
}

QString LastPart(const QString& path)
{
    const QStringList parts = path.split(Separators(), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

} // namespace

QString MediumNamed(const QStringList& paths, const QByteArray& statePath)
{
    const QString name = LastPart(QString::fromUtf8(statePath));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    for (const QString& path : paths) {
        if (LastPart(path) == name)
            return path;
    }
    return {};
}

bool InsideDrive(const QByteArray& name)
{
    if (name.startsWith('/') || name.startsWith('\\') || name.contains(':'))
        return false;
    // Bytes that are not UTF-8 could be read back as other characters, a '.' among them.
    const QString text = QString::fromUtf8(name);
    return text.toUtf8() == name && !text.split(Separators()).contains(QStringLiteral(".."));
}

} // namespace FSUAE
