// The fake FS-UAE device helper. "--list" prints the controller list that a test wrote into
// "fake-devices.txt" beside the program ("M:" lines only with "--multiple-mice"), after comment
// lines that show the controller variables it was given; it then stays for the milliseconds that
// FAKE_FSUAE_HELPER_MS names, and exits with the code FAKE_FSUAE_HELPER_EXIT names. Given a controller's name
// it records its start ("helper-<id>.json" in the log folder) and streams that controller's state until it
// is ended: the script "fake-state.txt" beside the program when there is one, else all at rest. The
// script's lines are printed in turn, but for "@pause <ms>" (a wait), "@silence" (stays without a word
// until ended), "@end <code>" (exits) and "@loop" (where the script goes on once it is through; the top
// when there is none). Each pass through the script is followed by a short pause.

#include "FakeRecord.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

constexpr int kStreamEveryMs = 100;

QByteArrayList Lines(const QString& name)
{
    QFile file(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray content = file.readAll();
    content.replace("\r\n", "\n");
    QByteArrayList lines = content.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void Print(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
}

void ShowVariable(const char* name)
{
    const QByteArray value = qgetenv(name);
    Print(QByteArray("# ") + name
        + (qEnvironmentVariableIsSet(name) ? "=" + value : QByteArray(" is not set")));
}

int List(bool withMice)
{
    ShowVariable("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    ShowVariable("SDL_XINPUT_ENABLED");
    for (const QByteArray& line : Lines(QStringLiteral("fake-devices.txt"))) {
        if (withMice || !line.trimmed().toUpper().startsWith("M:"))
            Print(line);
    }
    std::fflush(stdout);
    bool number = false;
    const int stay = qEnvironmentVariableIntValue("FAKE_FSUAE_HELPER_MS", &number);
    if (number)
        Fake::Pause(stay);
    return qEnvironmentVariableIntValue("FAKE_FSUAE_HELPER_EXIT");
}

// A record of the controller's counts from the "Buttons:" line after its "J:" line, all at rest.
QByteArrayList RestRecord(const QByteArrayList& facts)
{
    int counts[3] = {0, 0, 0};
    const char* const keys[3] = {"Buttons:", "Hats:", "Axes:"};
    for (qsizetype i = 0; i + 1 < facts.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            if (facts[i] == keys[k])
                counts[k] = facts[i + 1].toInt();
        }
    }
    const char* const words[3] = {"buttons", "hats", "axes"};
    QByteArrayList record;
    for (int k = 0; k < 3; ++k)
        record.append(QByteArray(words[k]) + QByteArray(" 0").repeated(counts[k]));
    return record;
}

int RunScript(const QByteArrayList& script)
{
    qsizetype loop = script.indexOf("@loop");
    for (qsizetype at = 0;; ++at) {
        if (at == script.size()) {
            std::fflush(stdout);
            Fake::Pause(kStreamEveryMs);
            at = loop; // the loop's next turn begins after the mark
            continue;
        }
        const QByteArray& line = script[at];
        if (line.startsWith("@pause ")) {
            std::fflush(stdout);
            Fake::Pause(line.mid(7).toInt());
        } else if (line == "@silence") {
            std::fflush(stdout);
            for (;;)
                Fake::Pause(1000);
        } else if (line.startsWith("@end")) {
            std::fflush(stdout);
            return line.mid(4).trimmed().toInt();
        } else if (line != "@loop") {
            Print(line);
        }
    }
}

int Stream(const QByteArray& device)
{
    // "<name> #k" is the k-th device of that name.
    QByteArray name = device;
    int wanted = 1;
    const qsizetype mark = device.lastIndexOf(" #");
    if (mark > 0 && device.mid(mark + 2).toInt() > 1) {
        name = device.left(mark);
        wanted = device.mid(mark + 2).toInt();
    }
    const QByteArrayList devices = Lines(QStringLiteral("fake-devices.txt"));
    qsizetype found = -1;
    for (qsizetype i = 0; i < devices.size() && found < 0; ++i) {
        const QByteArray line = devices[i].trimmed();
        if (line.toUpper().startsWith("J:") && line.mid(2).trimmed() == name && --wanted == 0)
            found = i;
    }
    if (found < 0) {
        Print("# No devices matched " + device);
        return 1;
    }
    QByteArrayList facts;
    if (found + 1 < devices.size() && devices[found + 1].trimmed().startsWith("Buttons:"))
        facts = devices[found + 1].simplified().split(' ');
    QByteArrayList script = Lines(QStringLiteral("fake-state.txt"));
    if (script.isEmpty())
        script = RestRecord(facts);
    Fake::WriteLog(QStringLiteral("helper"), QStringLiteral(".json"),
        QByteArray::fromStdString(Fake::StartRecord().dump(2)));
    return RunScript(script);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--list"))
        return List(arguments.contains(QLatin1String("--multiple-mice")));
    if (arguments.size() == 1)
        return Stream(arguments.first().toUtf8());
    std::fprintf(stderr, "usage: fs-uae-device-helper --list [--multiple-mice] | <controller name>\n");
    return 2;
}
