#pragma once

// What the suggestion window keeps of the user's edits: per attribute, only values that differ from
// the game's own, and only for fields the user changed. No widgets: the window hands in what the
// user ticked or typed.

#include <QList>
#include <QMap>
#include <QString>

class SuggestEdits {
public:
    // One field as the window shows it.
    struct Field {
        qint64 id = 0;
        QString type; // "option", "bool", "int" or "text"
        QList<qint64> rows; // the tags of the tick rows: option ids, or 1 for a yes/no field
        QList<qint64> now; // the game's values: option ids or integers
        QString nowText; // the game's texts joined with ", " and trimmed
    };

    // The values the field shows now: its change, else the game's own.
    QList<qint64> Wanted(const Field& field) const;
    QString WantedText(const Field& field) const;

    // The user ticked rows of an option or yes/no field; `ticked` holds the tags of every ticked row.
    void Ticked(const Field& field, const QList<qint64>& ticked);
    // The user typed into the number or text box of the field.
    void Typed(const Field& field, const QString& text);

    int Count() const { return int(changes.size() + textChanges.size()); }
    const QMap<qint64, QList<qint64>>& Changes() const { return changes; }
    const QMap<qint64, QString>& TextChanges() const { return textChanges; }

    // The number a typed text stands for: the integer part of an optionally signed decimal number.
    static bool NumberOf(const QString& text, qint64& number);

private:
    // The game's values as the tick rows can show them: each once, only those with a row, sorted.
    static QList<qint64> Shown(const Field& field);
    void Remember(const Field& field, QList<qint64> values, QList<qint64> baseline);

    QMap<qint64, QList<qint64>> changes;
    QMap<qint64, QString> textChanges;
};

namespace SuggestText {

// The keys and the note as one line: "Keyboard keys: " and the keys, and the note, joined with " | ".
QString FullNote(const QString& keys, const QString& note);

// The counter line under the note.
QString Counter(int changed, const QString& fullNote);

} // namespace SuggestText
