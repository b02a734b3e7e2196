/*
 * Guards what goes into a request: the header list, header text, addresses and method names. One
 * character test serves both header names and methods, but a bad character is dropped from a name
 * while it makes a method refused.
 */
#include "core/Net.h"

#include <QUrl>

#include <algorithm>

namespace Net {

namespace {

bool IsTokenChar(char c)
{
    static const QByteArray others("!#$%&'*+-.^_`|~");
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || others.contains(c);
}

} // namespace

void SetHeader(HeaderSet& headers, const QByteArray& name, const QByteArray& value)
{
    for (auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    headers.append({name, value});
}

QPair<QByteArray, QByteArray> CleanHeader(const QByteArray& name, const QByteArray& value)
{
    QByteArray cleanName;
    for (char c : name)
        if (IsTokenChar(c))
            cleanName += c;
    QByteArray cleanValue = value;
    // NUL is blanked along with the line breaks. In the name, "X-A: b" becomes "X-Ab"; one with no
    // allowed character comes back empty.
    for (char& c : cleanValue)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return {cleanName, cleanValue};
}

bool IsWebAddress(const QString& url)
{
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    // "example.org/a" fails here for want of a scheme.
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !address.host().isEmpty();
}

bool IsMethod(const QByteArray& method)
{
    return !method.isEmpty() && std::all_of(method.begin(), method.end(), IsTokenChar);
}

} // namespace Net
