// Settings files a person or another program may have edited: the program's own settings file,
// FS-UAE's settings file and the older installation's settings file that the import reads.

#include "FuzzTarget.h"

#include "core/Prefs.h"
#include "fsuae/SettingsIni.h"
#include "import/OldSettings.h"
#include "import/Tree.h"

#include "support/FsuaeFolder.h"

#include <QDir>

namespace {

// What the store holds is what the file gives back after a save: of the values read from the file,
// of one changed and of one new value that holds line breaks.
void OwnSettings(const QByteArray& input)
{
    Fuzz::Folder().Write(QStringLiteral("UserData/pelloquin-settings.ini"), input);
    Prefs::ResetForTest();
    const QMap<QString, QString> read = Prefs::ReadPrefixed(QString());
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        FUZZ_CHECK(!it.key().isEmpty() && it.key() == it.key().trimmed());
        FUZZ_CHECK(!it.key().contains(QLatin1Char('=')) && !it.key().contains(QLatin1Char('\n')));
        FUZZ_CHECK(!it.value().contains(QLatin1Char('\n')));
        FUZZ_CHECK(Prefs::Read(it.key(), QStringLiteral("absent")) == it.value());
    }
    const QString changed = read.isEmpty() ? QStringLiteral("fuzz_first") : read.firstKey();
    const QString added = QStringLiteral("fuzz_added");
    const QString addedValue = QString::fromUtf8(input.left(64));
    if (!Prefs::Write(changed, read.value(changed) + QStringLiteral("+")) || !Prefs::Write(added, addedValue))
        return;
    const QMap<QString, QString> held = Prefs::ReadPrefixed(QString());
    FUZZ_CHECK(!Fuzz::HasLineBreak(held.value(added)));
    Prefs::ResetForTest();
    FUZZ_CHECK(Prefs::ReadPrefixed(QString()) == held);
}

// FS-UAE's file: a merged change keeps every setting read before, and once merged the file takes
// further changes without any other setting moving. (A file without a settings section gets one at its
// top, which takes in the lines before the first section.)
void FsuaeSettings(const QByteArray& input)
{
    Fuzz::Folder().WriteFsuae(QStringLiteral("Data/Settings.ini"), input);
    const QMap<QString, QString> read = FSUAE::ReadSettingsIni();
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        FUZZ_CHECK(it.key() == it.key().toLower());
        FUZZ_CHECK(!Fuzz::HasLineBreak(it.key()) && !Fuzz::HasLineBreak(it.value()));
    }
    const FSUAE::IniText before = FSUAE::IniLines(FSUAE::SettingsFile());
    const QString key = QStringLiteral("fuzz_key");
    if (read.contains(key) || !FSUAE::WriteSettingsIni({{key, QStringLiteral("1")}}))
        return;
    const QMap<QString, QString> merged = FSUAE::ReadSettingsIni();
    FUZZ_CHECK(merged.value(key) == QLatin1String("1"));
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        FUZZ_CHECK(merged.value(it.key()) == it.value());
    const FSUAE::IniText after = FSUAE::IniLines(FSUAE::SettingsFile());
    if (!before.lines.isEmpty())
        FUZZ_CHECK(after.ending == before.ending);
    const QString other = QStringLiteral("fuzz_other");
    if (merged.contains(other) || !FSUAE::WriteSettingsIni({{other, QStringLiteral("2")}, {key, QString()}}))
        return;
    QMap<QString, QString> expected = merged;
    expected.insert(other, QStringLiteral("2"));
    expected.remove(key);
    FUZZ_CHECK(FSUAE::ReadSettingsIni() == expected);
}

// The import's older settings file: its custom lines are whole lines within the limit.
void OldSettings(const QByteArray& input)
{
    const QString root = Fuzz::Folder().File(QStringLiteral("older"));
    QDir().mkpath(root);
    Fuzz::Folder().Write(QStringLiteral("older/Pelloquin.ini"), input);
    const Import::Tree tree(root, true);
    for (const QString& line : Import::OldCustomLines(tree)) {
        FUZZ_CHECK(!line.isEmpty() && line.size() <= Import::kMaxLineChars);
        FUZZ_CHECK(!Fuzz::HasLineBreak(line) && line == line.trimmed());
    }
}

} // namespace

PELLOQUIN_FUZZ_TARGET(settings)
{
    Fuzz::OneOf(data, {OwnSettings, FsuaeSettings, OldSettings});
}
