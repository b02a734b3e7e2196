/*
 * Holds the steps around sending a mapping, each free of state. A folder is filtered by file name,
 * a chosen file's text is loaded and checked, the form is built from that text with single fields
 * looked up through IniValue, and the reply is sorted by status and body. A rejected file shows as
 * an empty text, which the caller has to skip.
 */
#include "input/MappingShare.h"

#include "core/JsonRead.h"
#include "core/LocalDB.h"
#include "core/Net.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace MappingShare {

namespace {

// Escapes "&", "=" and the like, so a value holding "a&b" is sent as "a%26b" and cannot split the
// form.
QString Encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString IniValue(const QString& text, const QString& key)
{
    // "\r\n" comes first, so a Windows line end counts as one break.
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
    for (const QString& raw : text.split(breaks)) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        // Section headers play no part: the first matching key wins whichever section it stands
        // in.
        if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

QStringList MappingFiles(const QString& folder)
{
    QStringList files;
    // Hidden and system files are asked for explicitly, since QDir leaves them out otherwise.
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName().toLower();
        if (name.endsWith(QLatin1String(".fs-uae-controller")) || name.endsWith(QLatin1String(".conf")))
            files.append(entry.absoluteFilePath());
    }
    return files;
}

QString SentText(const QString& file)
{
    QFile in(file);
    if (in.size() > kMaxFile || !LocalDB::OpenToRead(in))
        return {};
    const QString text = QString::fromUtf8(in.read(kMaxFile + 1));
    // A mapping without a "type" line yields an empty value here and so passes as not a
    // keyboard's.
    if (!text.contains(QLatin1String("[fs-uae-controller]"), Qt::CaseInsensitive)
        || IniValue(text, QStringLiteral("type")).toLower().startsWith(QLatin1String("keyboard")))
        return {};
    return text;
}

QByteArray Form(const QString& content, const QString& app, const QString& os, const QString& who)
{
    QString form = QStringLiteral("content=") + Encoded(content);
    // A key the mapping lacks is still sent, with an empty value.
    for (const char* key : {"name", "guid", "platform", "buttons", "axes", "hats", "balls"}) {
        const QString name = QString::fromLatin1(key);
        form += QLatin1Char('&') + name + QLatin1Char('=') + Encoded(IniValue(content, name));
    }
    form += QStringLiteral("&app=") + Encoded(app) + QStringLiteral("&os=") + Encoded(os)
        + QStringLiteral("&who=") + Encoded(who);
    return form.toUtf8();
}

Answer ReadReply(int status, const QByteArray& body, const QString& domain)
{
    const QString trimmed = QString::fromUtf8(body).trimmed();
    // The opening brace decides whether the service itself answered; a web server's HTML error
    // page lacks it and ends as NoService.
    const bool object = trimmed.startsWith(QLatin1Char('{'));
    if (status == 200 && object)
        return {
            trimmed.contains(QLatin1String("known"), Qt::CaseInsensitive) ? Reply::Known : Reply::Sent, {}};
    if (!object)
        return {Reply::NoService,
            domain + QStringLiteral(" does not take controller mappings yet ") + Net::AnswerNote(status)
                + QLatin1Char('.')};
    const auto reply = JsonRead::Parse(trimmed.toStdString());
    // A body that opens like an object but does not parse is shown as it came, cut to 150
    // characters.
    if (reply.is_discarded() || !reply.is_object())
        return {Reply::Refused, trimmed.left(150)};
    const auto error = reply.find("error");
    if (error == reply.end())
        return {Reply::Refused, trimmed};
    // An error that is not a string is shown as its JSON text: 42 becomes "42". get<std::string>()
    // would throw on it.
    return {Reply::Refused,
        QString::fromStdString(error->is_string() ? error->get<std::string>() : error->dump())};
}

} // namespace MappingShare
