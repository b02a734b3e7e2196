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
    QStringList inAnyCase;
    for (const QString& path : paths) {
        const QString part = LastPart(path);
        if (part == name)
            return path;
        if (part.compare(name, Qt::CaseInsensitive) == 0)
            inAnyCase.append(path);
    }
    // Another computer may spell a name in other letter case; only where no other medium could be meant.
    return inAnyCase.size() == 1 ? inAnyCase.first() : QString();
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
