#pragma once

// The program's web helpers: packed form bodies, blocking requests, the choice between the
// platform's HTTP client and curl, and keeping finished jobs alive for a moment.
//
// Replies are bytes, decoded by the callers. An HTTP error status is a normal reply with its status
// and body; only a missing answer is a failure (status 0). Only http and https addresses are
// requested, with certificate checks on. Blocking requests run on the user-interface thread.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace Net {

// Request headers in the order they were set; each name once, letter case aside.
using HeaderSet = QList<QPair<QByteArray, QByteArray>>;

// Sets a header, replacing an earlier value of the same name.
void SetHeader(HeaderSet& headers, const QByteArray& name, const QByteArray& value);

// A header as it is sent: the name keeps only the characters a header name may hold, and line
// breaks in the value become blanks, so that no header can add another.
QPair<QByteArray, QByteArray> CleanHeader(const QByteArray& name, const QByteArray& value);

// An absolute http or https address with a host: the only addresses requested.
bool IsWebAddress(const QString& url);

// A method name the requests accept (letters and the other characters of an HTTP token).
bool IsMethod(const QByteArray& method);

// The text's UTF-8 bytes in base64url (RFC 4648 section 5), without padding or line breaks.
QByteArray B64Url(const QString& text);

// "p=" and the packed text: the form body posted to the maker's service.
QByteArray Pack(const QString& text);

// The packed body of a form request to the maker's service: items read as name and value pairs,
// each URL-encoded, joined with "&" and packed; a last item without a partner is dropped.
QByteArray FormBody(const QStringList& pairs);

// "q=" and the packed text: the query of some GET requests.
QString PackQuery(const QString& text);

// "----Pelloquin" and 24 hexadecimal digits from the system's cryptographic random source.
QByteArray NewBoundary();

// The one-part multipart body of an upload. Quotes, CR and LF in the field and file names are
// written as %22, %0D and %0A, so that a name cannot add headers or parts.
QByteArray MultipartBody(
    const QByteArray& boundary, const QString& fieldName, const QString& fileName, const QByteArray& file);

// Sends one request and waits for its answer, at most the time-out. Headers: "Accept-Encoding:
// identity", and "Authorization" when one is given. The body and its content type are sent only
// when the body is not empty. Gives the reply's body and sets the status (0 when no answer came); a
// reply longer than the limit of the timings is refused: nothing of it, and the status 0.
QByteArray SendSync(const QByteArray& method, const QString& url, const QByteArray& body,
    const QByteArray& contentType, const QByteArray& authorization, int timeoutSeconds, int& status);

// GET, no body, 15 s.
QByteArray Fetch(const QString& url, int& status);

// POST with no body and no content type (the parameters travel in the address), 30 s.
QByteArray Post(const QString& url, int& status);
// The same with a form body ("application/x-www-form-urlencoded") when the body is not empty: the
// road for fields that must not be in an address.
QByteArray PostForm(const QString& url, const QByteArray& body, int& status);

// The method with a form body ("application/x-www-form-urlencoded") when the body is not empty,
// 15 s; the reply's bytes read as UTF-8.
QString Request(const QByteArray& method, const QString& url, const QByteArray& body,
    const QByteArray& authorization, int& status);

// POST of one file as a multipart form with a new boundary, 60 s.
QByteArray Upload(const QString& url, const QString& fieldName, const QString& fileName,
    const QByteArray& file, int& status);
QByteArray UploadAuth(const QString& url, const QString& fieldName, const QString& fileName,
    const QByteArray& file, const QByteArray& authorization, int& status);

// Holds a finished job until the kept list is next emptied: at most the keep-alive (3 s) after
// the first object entered the empty list, and at least until the caller returns.
void KeepAlive(std::shared_ptr<QObject> object);

// Empties the kept list.
void ReleaseKept();

// The whole file's bytes; empty without a file, for a missing one or on a read error.
QByteArray ReadFile(const QString& file);

// Removes the file when it is given and exists; a failure is ignored.
void RemoveFile(const QString& file);

// The failure of a reply longer than its limit: such a reply is refused whole.
QString TooLargeMessage(qint64 limit);

// A request's HTTP status as a person reads it, in brackets: the status the server answered with, or,
// for the status 0, that no answer came (the server could not be reached, or did not answer in time).
QString AnswerNote(int status);

// The failure of a reply into a file whose writing failed (a full disk, a file-size limit): nothing
// of it is kept. Callers compare a job's failure with it to tell the person so.
QString NoDiskSpaceMessage();

// True when a curl program and a private temporary folder exist.
bool CurlCanRun();

// True when the next request goes through curl: the setting `http` is "curl" (any case) or curl
// is forced for this run, and curl can run.
bool UseCurl();

// Curl forced for the rest of the run, after a catalogue check went unanswered.
bool ForceCurl();
void StartForcingCurl();
void ResetForceCurlForTest();

} // namespace Net
