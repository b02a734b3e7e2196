// Settings files a person or another program may have edited: the program's own settings file,
// FS-UAE's settings file, the custom settings text and the older installation's settings file that the
// import reads and merges into it.

#include "FuzzTarget.h"

#include "core/Prefs.h"
#include "fsuae/CustomSettings.h"
#include "fsuae/Folders.h"
#include "fsuae/SettingsIni.h"
#include "fsuae/TextRules.h"
#include "import/CustomMerge.h"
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

// The custom lines are whole setting lines, and saving the text as read changes none of them.
void CustomText(const QByteArray& input)
{
    Fuzz::Folder().Write(QStringLiteral("UserData/custom-settings.txt"), input);
    const QStringList lines = FSUAE::CustomLines();
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.isEmpty() && line == line.trimmed() && !Fuzz::HasLineBreak(line));
        FUZZ_CHECK(!line.startsWith(QLatin1Char('#')) && !line.startsWith(QLatin1Char(';')));
    }
    for (const QString& line : FSUAE::OnlineLines(lines))
        FUZZ_CHECK(lines.contains(line));
    const QString text = FSUAE::CustomText();
    if (!FSUAE::SaveCustomText(text))
        return;
    FUZZ_CHECK(FSUAE::CustomText() == FSUAE::Rules::ToCrLf(text));
    FUZZ_CHECK(FSUAE::CustomLines() == lines);
}

// The older lines merged into the text here: every line here stays or is replaced, and the result reads
// back as whole lines.
void Merge(const QByteArray& input)
{
    const qsizetype cut = input.indexOf('\0');
    Import::MergeInput merge;
    merge.current = QString::fromUtf8(cut < 0 ? input : input.left(cut));
    merge.older = FSUAE::Rules::SplitLines(QString::fromUtf8(cut < 0 ? QByteArray() : input.mid(cut + 1)));
    merge.mode = Import::Mode(input.size() % 4);
    merge.source = QStringLiteral("older");
    const Import::MergeResult result = Import::MergeCustom(
        merge, [](const QString&, const QString&) { return QStringLiteral("overwrite"); },
        [] { return false; });
    if (!result.write)
        return;
    FUZZ_CHECK(result.text.endsWith(QLatin1String("\r\n")));
    FUZZ_CHECK(FSUAE::Rules::ToCrLf(result.text) == result.text);
    FUZZ_CHECK(result.added + result.replaced > 0);
}

} // namespace

PELLOQUIN_FUZZ_TARGET(settings)
{
    Fuzz::OneOf(data, {OwnSettings, FsuaeSettings, OldSettings, CustomText, Merge});
}
