// The mapping window's files: a saved mapping read back when a controller is chosen, both mapping
// files written by "Save" and "Save and Test in FS-UAE".

#include "windows/padmap/PadMapDialog.h"

#include "app/App.h"
#include "core/Clock.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "fsuae/PadMappingFile.h"
#include "input/padmap/PadTargets.h"
#include "windows/keys/KeyWidgets.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>

namespace {

// The order is that of PadMap::Targets(), so entry i of the mapping read with these names belongs
// to State.maps[i].
QStringList TargetNames()
{
    QStringList names;
    for (const PadMap::Target& target : PadMap::Targets())
        names.append(target.name);
    return names;
}

// A mapping file's text; empty when it cannot be read or is far larger than a mapping can be.
QString ReadText(const QString& path, QString* failure = nullptr)
{
    // The text goes through a decoder that expects UTF-8. Without a failure pointer the caller
    // cannot tell an unreadable file from an empty one.
    QByteArray bytes;
    return LocalDB::ReadSmallFile(path, bytes, failure) ? QString::fromUtf8(bytes) : QString();
}

} // namespace

// Fills State.maps and the key menu from a saved file and returns whether the parser took the text
// as a mapping. StartPad must have reset the session and the key menu first, because only values
// found in the file are set here.
bool PadMapDialog::LoadExisting(int pad)
{
    LAST_STEP("PadMapWindow.LoadExisting");
    const FSUAE::PadFacts& facts = Listed[pad];
    const QString guidName = FSUAE::GuidFileName(facts.guid);
    QString path = Folder + QLatin1Char('/') + guidName;
    // The file named after the GUID comes first, since it belongs to this very controller. The
    // name file serves when the GUID gives no file name or that file does not exist.
    if (guidName.isEmpty() || !QFileInfo::exists(path))
        path = Folder + QLatin1Char('/')
            + FSUAE::MappingFileName(
                FSUAE::PadBaseName(facts.name), facts.buttons, facts.axes, facts.hats, facts.balls);
    if (!QFileInfo::exists(path))
        return false;
    QString failure;
    const FSUAE::ReadMapping read = FSUAE::ReadMappingText(ReadText(path, &failure), TargetNames());
    if (!failure.isEmpty())
        KeyWidgets::Tell(this, failure);
    // Empty entries are passed over, so a target the file does not mention keeps what the reset
    // left.
    for (qsizetype i = 0; i < read.maps.size(); ++i)
        if (!read.maps[i].isEmpty())
            State.maps[i] = read.maps[i];
    if (!read.key.isEmpty()) {
        const QStringList choices = PadMap::KeyChoices();
        KeyBusy = true;
        // Row 0 is left out of the search: a key that matches no choice leaves the menu there. The
        // smaller of the two counts keeps the index inside both the menu and the choices.
        for (int row = 1; row < std::min<qsizetype>(KeyPop->count(), choices.size()); ++row)
            if (PadMap::KeyChoiceKey(choices[row]).compare(read.key, Qt::CaseInsensitive) == 0)
                KeyPop->setCurrentIndex(row);
        KeyBusy = false;
    }
    return read.taken;
}

QString PadMapDialog::CouldNotSave(const QString& file, const QString& reason)
{
    return QStringLiteral("Could not save ") + QFileInfo(file).fileName() + QStringLiteral(": ") + reason;
}

QString PadMapDialog::Author() const
{
    // A nametag that was never set arrives as an empty string, and the login is empty when signed
    // out.
    return FSUAE::MappingAuthor(Prefs::Read(QStringLiteral("nametag"), QString()), TwitchLogin);
}

// Two controllers of one name and counts share the name file: replacing another GUID's file is asked.
bool PadMapDialog::MayReplace(const QString& path, const QString& guid)
{
    if (!QFileInfo::exists(path))
        return true;
    // A file that names no GUID, or names this controller's own, is replaced without a question.
    const QString other = FSUAE::MappingGuid(ReadText(path));
    if (other.isEmpty() || other == guid)
        return true;
    return KeyWidgets::Ask(this,
        QStringLiteral(
            "%1 already holds the mapping of another controller of this name (GUID %2). Replace it "
            "with this one?")
            .arg(QFileInfo(path).fileName(), other),
        QStringLiteral("Replace"));
}

// Returns true when the caller may go on, which is not the same as having written: with nothing
// mapped, "Save" (true) gets a note and false, while the test (false) gets true and no file is
// touched.
bool PadMapDialog::WriteMapping(bool requireMapping)
{
    LAST_STEP("PadMapWindow.WriteMapping");
    const int row = PadRow();
    if (row < 0)
        return false;
    PadMap::MapSession& state = Session();
    FSUAE::PadMapping mapping;
    // Only mapped targets become lines, each paired with the target of the same index. With
    // entries 0 and 3 filled, the file gets two lines.
    for (int i = 0; i < state.maps.size(); ++i)
        if (!state.maps[i].isEmpty())
            mapping.lines.append({state.maps[i], PadMap::Targets()[i].name});
    if (mapping.lines.isEmpty()) {
        if (!requireMapping)
            return true;
        state.note = QStringLiteral("Nothing is mapped yet.");
        ShowNote();
        return false;
    }
    const FSUAE::PadFacts& pad = Listed[row];
    mapping.name = FSUAE::PadBaseName(pad.name);
    mapping.guid = pad.guid;
    mapping.buttons = pad.buttons;
    mapping.hats = pad.hats;
    mapping.axes = pad.axes;
    mapping.balls = pad.balls;
    mapping.author = Author();
    mapping.picture = PadMap::StyleNames().value(state.style);
    mapping.date = Net::NowDT().date();
    mapping.key = ButtonTwoKey();
    mapping.buttonTwo = state.buttonTwo;
    const QByteArray text = FSUAE::MappingText(mapping);
    // Built from the same base name and counts as in LoadExisting. If the two differed, a saved
    // name file would not be found again.
    const QString nameFile = Folder + QLatin1Char('/')
        + FSUAE::MappingFileName(mapping.name, pad.buttons, pad.axes, pad.hats, pad.balls);
    // Asked before the first write, so a refusal leaves both files as they were.
    if (!MayReplace(nameFile, pad.guid)) {
        state.note = QStringLiteral("Not saved: the other controller's mapping stays.");
        ShowNote();
        return false;
    }
    QStringList files;
    if (!FSUAE::GuidFileName(pad.guid).isEmpty())
        files.append(Folder + QLatin1Char('/') + FSUAE::GuidFileName(pad.guid));
    files.append(nameFile);
    for (const QString& file : files) {
        // An empty string means success. The first failure ends the loop with its note, and the
        // files after it are not tried.
        const QString error = FSUAE::WriteMappingFile(file, text);
        if (!error.isEmpty()) {
            state.note = CouldNotSave(file, error);
            ShowNote();
            return false;
        }
    }
    // Reached only after each file in the list was written; the early return for an empty mapping
    // leaves it alone.
    Saved = true;
    return true;
}

void PadMapDialog::OnSave()
{
    LAST_STEP("PadMapWindow.OnSave");
    // Checked here as well because WriteMapping returns false without a note when no controller is
    // chosen.
    if (PadRow() < 0) {
        State.note = PadMap::kPickFirst;
        ShowNote();
        return;
    }
    // On false the window stays open with the note that WriteMapping has shown.
    if (WriteMapping(true))
        accept();
}

void PadMapDialog::OnTestPressed()
{
    LAST_STEP("PadMapWindow.OnTestPressed");
    PadMap::MapSession& state = Session();
    const int row = PadRow();
    // An unfinished mapping is told before a missing choice, so when both hold, the first note is
    // shown.
    if (state.mapping)
        state.note = QStringLiteral("Finish (or skip) the mapping first, then test.");
    else if (row < 0)
        state.note = PadMap::kPickFirst;
    if (state.mapping || row < 0) {
        ShowNote();
        return;
    }
    // False lets a controller be tried with nothing mapped. When no TestGame was given, the
    // mapping is still written and the method ends here.
    if (!WriteMapping(false) || !TestGame)
        return;
    const bool nothing = state.maps.join(QString()).isEmpty();
    // An empty answer means the game is starting; other text is shown as it stands in place of the
    // start message.
    const QString answer = TestGame(Listed[row].name);
    state.note = !answer.isEmpty() ? answer
                                   : QStringLiteral("FS-UAE is starting - Test-Controller - with ")
            + FSUAE::PadBaseName(Listed[row].name)
            + (nothing ? QStringLiteral(" (no mapping was saved).")
                       : QStringLiteral(" (the mapping is saved)."));
    ShowNote();
}
