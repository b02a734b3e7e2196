/*
 * Builds the bodies and queries that requests carry. Text goes through one base64url step, whether
 * it ends up in a form body or an address, while a file goes unencoded between boundary lines.
 */
#include "core/Net.h"

#include <QRandomGenerator>
#include <QUrl>

namespace Net {

namespace {

constexpr int kBoundaryBytes = 12;

// A name inside a quoted Content-Disposition parameter: a quote would end it, a line break would
// start a header of its own.
QByteArray DispositionName(const QString& name)
{
    QByteArray bytes = name.toUtf8();
    bytes.replace('"', "%22");
    bytes.replace('\r', "%0D");
    bytes.replace('\n', "%0A");
    return bytes;
}

} // namespace

QByteArray B64Url(const QString& text)
{
    return text.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray Pack(const QString& text)
{
    return "p=" + B64Url(text);
}

QByteArray FormBody(const QStringList& pairs)
{
    QStringList parts;
    // Each half is encoded before joining, so "&" or "=" inside a value cannot split it: "a b",
    // "1&2" gives "a%20b=1%262". With three items only i = 0 passes the test; an empty list packs
    // to a bare "p=".
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        parts.append(QString::fromLatin1(
            QUrl::toPercentEncoding(pairs[i]) + '=' + QUrl::toPercentEncoding(pairs[i + 1])));
    return Pack(parts.join(QLatin1Char('&')));
}

QString PackQuery(const QString& text)
{
    return QStringLiteral("q=") + QString::fromLatin1(B64Url(text));
}

QByteArray NewBoundary()
{
    // 12 bytes are three 32-bit words, and each byte becomes two hexadecimal digits.
    quint32 words[kBoundaryBytes / sizeof(quint32)];
    QRandomGenerator::system()->fillRange(words);
    return "----Pelloquin" + QByteArray(reinterpret_cast<const char*>(words), kBoundaryBytes).toHex();
}

QByteArray MultipartBody(
    const QByteArray& boundary, const QString& fieldName, const QString& fileName, const QByteArray& file)
{
    QByteArray body;
    body.reserve(file.size() + 256);
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + DispositionName(fieldName) + "\"; filename=\""
        + DispositionName(fileName) + "\"\r\n";
    body += "Content-Type: application/octet-stream\r\n\r\n";
    body += file;
    // This leading line break belongs to the closing boundary, not to the file's bytes.
    body += "\r\n--" + boundary + "--\r\n";
    return body;
}

} // namespace Net
