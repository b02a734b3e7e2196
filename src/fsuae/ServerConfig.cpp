#include "fsuae/ServerConfig.h"

#include "core/HiddenChars.h"
#include "fsuae/EmulatorReading.h"
#include "fsuae/Folders.h"
#include "fsuae/ServerOptions.h"
#include "fsuae/ServerTogether.h"
#include "fsuae/TextRules.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace FSUAE {

namespace {

// A key FS-UAE's INI reader looks up as it is written, in lower case with "_" for "-".
bool PlainKey(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return plain.match(name).hasMatch();
}

QString LookedUp(const QString& key)
{
    return key.toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
}

// The server's configuration as this program reads it: each line's setting at its first "=", its key
// as FS-UAE looks it up.
struct OwnReading {
    explicit OwnReading(const QStringList& lines)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            QStringView key;
            QStringView value;
            if (Comment(line) || !Rules::SplitSetting(line, key, value))
                continue;
            settings.insert(i, {LookedUp(key.toString()), value.toString()});
            last.insert(LookedUp(key.toString()), i);
        }
    }
    static bool Comment(const QString& line)
    {
        return line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'));
    }
    QHash<qsizetype, std::pair<QString, QString>> settings; // by line: key as looked up, value
    QHash<QString, qsizetype> last; // the last line that sets the key
};

// Why a server may not give the key the value, or none; `written` takes the value as written.
LeftWhy Permission(
    const QString& key, const QString& value, const QString& fsuaeFolder, QString* written = nullptr)
{
    const ServerOption option = JudgeServerOption(LookedUp(key), value, fsuaeFolder);
    if (written)
        *written = option.value;
    switch (option.verdict) {
    case ServerVerdict::Allowed:
        return LeftWhy::None;
    case ServerVerdict::NotListed:
        return LeftWhy::NotAllowed;
    case ServerVerdict::BadValue:
        return LeftWhy::BadValue;
    case ServerVerdict::Outside:
        return LeftWhy::Outside;
    case ServerVerdict::Reserved:
        return LeftWhy::Reserved;
    case ServerVerdict::Obsolete:
        return LeftWhy::Obsolete;
    case ServerVerdict::Refused:
        return LeftWhy::Refused;
    case ServerVerdict::Default:
        return LeftWhy::Default;
    }
    return LeftWhy::NotAllowed;
}

class ServerRewrite {
public:
    ServerRewrite(const QString& config, const QString& fsuaeFolder)
        : folder(fsuaeFolder)
        , lines(Rules::SplitLines(config))
        , own(lines)
        , reading(ReadAsEmulator(config))
        , reasons(lines.size(), LeftWhy::None)
    {
    }

    QString Text(LeftOut& left)
    {
        Settings();
        Together();
        Options();
        OwnSettings();
        QStringList written;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (out.contains(i))
                written.append(out.value(i));
            else if (KeptComment(i))
                written.append(lines[i].trimmed());
            else if (OwnReading::Comment(lines[i].trimmed()))
                Mark({i}, LeftWhy::Otherwise);
        }
        left = {};
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (reasons[i] > LeftWhy::Default)
                left.lines.append({reasons[i], lines[i].trimmed()});
        }
        return written.join(QLatin1Char('\n'));
    }

private:
    void Mark(const QList<qsizetype>& at, LeftWhy reason)
    {
        for (const qsizetype line : at) {
            reasons[line] = std::max(reasons[line], reason);
            taken.insert(line);
        }
    }

    // FS-UAE's INI reader, its reader of UAE options and this program read the setting alike (this
    // program's value up to the comment FS-UAE's INI reader leaves out), under no other spelling nor in
    // another section, and the setting stands where FS-UAE's own do.
    bool ReadAlike(const EmulatorSetting& setting, const QHash<QString, int>& spellings) const
    {
        // A byte that is no UTF-8 reached this program as U+FFFD, FS-UAE as the byte itself.
        if (setting.section == QLatin1String("theme") || !PlainKey(setting.name)
            || spellings.value(setting.key) != 1 || HoldsControlChar(setting.value)
            || setting.value.contains(QChar::ReplacementCharacter))
            return false;
        const auto last = own.last.constFind(setting.key);
        if (last == own.last.cend() || BeforeComment(own.settings.value(*last).second) != setting.value)
            return false;
        if (!setting.key.startsWith(QLatin1String("uae_")))
            return true;
        const auto option = std::find_if(reading.options.cbegin(), reading.options.cend(),
            [&](const EmulatorSetting& o) { return o.name == setting.name; });
        return setting.name == setting.key && option != reading.options.cend()
            && option->value == setting.value;
    }

    void Settings()
    {
        QHash<QString, int> spellings;
        for (const EmulatorSetting& setting : reading.settings)
            spellings[setting.key]++;
        for (const EmulatorSetting& setting : reading.settings) {
            QString value;
            const LeftWhy permission = Permission(setting.key, setting.value, folder, &value);
            const QString line = setting.key + QStringLiteral(" = ") + value;
            const LeftWhy reason = permission != LeftWhy::None             ? permission
                : ReadAlike(setting, spellings) && Rules::ServerLine(line) ? LeftWhy::None
                                                                           : LeftWhy::Otherwise;
            Mark(setting.lines, reason);
            if (reason != LeftWhy::None)
                continue;
            kept.insert(setting.key);
            out.insert(own.last.value(setting.key), line);
            keptSettings.insert(own.last.value(setting.key), {setting.key, value});
            keptLines.insert(setting.key, setting.lines);
        }
    }

    // Settings allowed alone that FS-UAE cannot start with beside the others are left out.
    void Together()
    {
        const QSet<QString> left = LeftOutTogether(keptSettings.values());
        for (auto it = keptSettings.begin(); it != keptSettings.end();) {
            const QString key = it->first;
            if (!left.contains(key)) {
                ++it;
                continue;
            }
            Mark(keptLines.value(key), LeftWhy::Together);
            kept.remove(key);
            out.remove(it.key());
            it = keptSettings.erase(it);
        }
    }

    void Options()
    {
        for (const EmulatorSetting& option : reading.options) {
            const LeftWhy permission = Permission(option.name, option.value, folder);
            Mark(option.lines,
                kept.contains(option.name)        ? LeftWhy::None
                    : permission != LeftWhy::None ? permission
                                                  : LeftWhy::Otherwise);
        }
    }

    // A line that sets a key for this program alone is left out with its key.
    void OwnSettings()
    {
        for (auto it = own.settings.cbegin(); it != own.settings.cend(); ++it) {
            if (kept.contains(it->first))
                continue;
            const LeftWhy permission = Permission(it->first, BeforeComment(it->second), folder);
            Mark({it.key()}, permission != LeftWhy::None ? permission : LeftWhy::Otherwise);
        }
    }

    // A comment line that neither FS-UAE reader takes for a setting and that reaches FS-UAE as it
    // stands.
    bool KeptComment(qsizetype i) const
    {
        const QString line = lines[i].trimmed();
        return OwnReading::Comment(line) && !taken.contains(i) && Rules::ServerLine(line);
    }

    const QString folder;
    const QStringList lines;
    const OwnReading own;
    const EmulatorReading reading;
    QList<LeftWhy> reasons; // by line
    QSet<qsizetype> taken; // the lines a reader takes for a setting
    QSet<QString> kept; // the keys written
    QHash<qsizetype, QString> out; // the setting lines written, by the line that sets them last
    QMap<qsizetype, std::pair<QString, QString>> keptSettings; // the same as key and value, in line order
    QHash<QString, QList<qsizetype>> keptLines; // the lines that set each key written
};

} // namespace

QString ServerSettings(const QString& config, LeftOut& left)
{
    return ServerSettings(config, Folder(), left);
}

QString ServerSettings(const QString& config, const QString& fsuaeFolder, LeftOut& left)
{
    return ServerRewrite(config, fsuaeFolder).Text(left);
}

} // namespace FSUAE
