#pragma once

// The curl transport: curl runs as a child process with an argument list (no shell reads it).
// Headers and the body travel in files of the private temporary folder (mode 0600), never on the
// command line, and the reply comes back in a file there; each request removes its files.

#include "core/Net.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QProcess;

namespace Net {

// The curl program found on the search path; empty when there is none. Looked for on every call.
QString CurlExe();

// A new path "pelloquin-<tag>-<process id>-<process start>-<12 hexadecimal digits>" in the private
// temporary folder; the file is not created. Empty when there is no private folder.
QString TempFile(const QString& tag);

// Removes from the private temporary folder the files named so by runs that are gone (a run ended by
// the system, or one that crashed); files of runs still going and every other file stay. The number
// removed.
int RemoveLeftovers();

// Removes from the private temporary folder every request file of this run; any thread.
void RemoveOwnRequestFiles();

// A new path "<file>-<12 hexadecimal digits>.part" beside the file, for a reply that replaces the
// file once it has arrived whole; the file is not created.
QString PartFileBeside(const QString& file);

// Creates a new file readable by this user alone and writes the bytes into it.
bool WritePrivateFile(const QString& file, const QByteArray& data);

struct CurlRequest {
    QByteArray method;
    QString url;
    QByteArray body;
    QByteArray contentType;
    HeaderSet headers;
    int timeoutSeconds = 0;
    QString replyFile;
    qint64 replyLimit = 0; // the longest reply taken, in bytes; 0: the limit of the timings
};

struct CurlCommandLine {
    QStringList arguments;
    QString headerFile; // the request's temporary files, removed after it; empty when not needed
    QString bodyFile;
    QString urlFile; // the address, as a curl configuration: an address may carry a secret
    QString replyFile; // where curl writes the reply
    bool ready = true; // false when a temporary file could not be written: nothing is sent
    qint64 replyLimit = 0;
};

// The arguments of curl for one request, writing its header and body files.
CurlCommandLine CurlCommand(const CurlRequest& request);

// Starts curl on the command; it cannot write a reply file longer than the command's limit. From its
// start to its end the child is known to EndCurlAtOnce. Any thread.
void StartCurl(QProcess& curl, const CurlCommandLine& command);

// Ends every curl child still running and removes its reply file and every request file of this run,
// from any thread, waiting for nothing else of the program: for a process about to end at once, so
// that no child and no file of a request outlives it. Starts no curl afterwards.
void EndCurlAtOnce();

// True when curl ended because the reply was longer than the limit: it said so at once (the stated
// length), or its reply file reached the limit and the next write failed.
bool CurlReplyTooLong(int exitCode, const QString& replyFile, qint64 limit);

// True when curl ended because it could not write the reply file.
bool CurlWriteFailed(int exitCode);

// Removes the header and body files of a command.
void RemoveFiles(const CurlCommandLine& command);

// The HTTP status in curl's output ("-w %{http_code}"): 0 when curl failed (exit code not 0), else
// the leading digits of the last three characters of the trimmed output (0 when there are none).
int CurlStatus(const QByteArray& output, int exitCode);

// A blocking request through curl. The child is ended when it outlives its time-out by the grace
// of the timings. Sets the status (0 when curl failed) and gives what curl wrote as the reply;
// nothing of a reply longer than the limit of the timings.
QByteArray CurlSync(const QByteArray& method, const QString& url, const QByteArray& body,
    const QByteArray& contentType, const HeaderSet& headers, int timeoutSeconds, int& status);

} // namespace Net
