#pragma once

// The notes drawn from a game's FS-UAE configuration text for the game page: how to change disks,
// rumble, settings the player should know of, mapped keys and buttons, the user's own per-game
// settings files, and the picture settings the game decides. Pure text in, text out.

#include <QString>
#include <QStringList>

namespace ConfigNotes {

// The user's own per-game settings files that apply to a game (names without their folder; empty when
// there is none): always, when playing alone, when playing online.
struct OwnSettings {
    QString always;
    QString alone;
    QString online;
};

// The own settings files for the base name, as found in `Game-Settings`; a base name that is not a
// plain file name finds none.
OwnSettings OwnSettingsFor(const QString& base);

// The most lines and characters of notes a configuration gives the notes area; the rest is left out
// with a line that says so.
constexpr qsizetype kMostNoteLines = 200;
constexpr qsizetype kMostNoteChars = 20000;
inline constexpr QLatin1String kNotesLeftOut("(The rest of this configuration's notes is left out.)");

// The note paragraphs, separated by one blank line ("\n\n"); empty when none applies. Bounded.
QString Paragraphs(const QString& text, bool rumbleOn, const OwnSettings& own);

// The one sentence on the picture settings the text sets; empty when it sets none. Bounded.
QString GameLookNote(const QString& text);

// The catalogue's notes as the notes area first shows them: every line ending a line feed, nothing else
// changed.
QString CatalogueNotes(const QString& notes);

// The notes area's text rebuilt from the catalogue notes, the paragraphs and the picture note, with
// the character ranges to colour.
struct Layout {
    QString text;
    qsizetype notesStart = 0; // the paragraphs and the picture note start here
    qsizetype notesLength = 0;
    qsizetype lookStart = -1; // the picture note; -1 without one
    qsizetype lookLength = 0;
};
Layout Compose(const QString& catalogueNotes, const QString& paragraphs, const QString& look);

} // namespace ConfigNotes
