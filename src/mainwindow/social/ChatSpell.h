#pragma once

// Spell checking of the chat entry: words the dictionary does not know are underlined, and the entry's
// context menu offers the dictionary's suggestions for the word under the pointer. The dictionary is
// the one of the person's language when installed, else English; with none, nothing is underlined.
// A person's name in the chat (as Tab completes it, with or without "@") is not a misspelling.

#include <QStringList>
#include <QSyntaxHighlighter>

#include <functional>
#include <memory>

class Hunspell;
class QTextEdit;

class ChatSpell : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // Where the dictionaries are looked for; tests point it elsewhere.
    static QString folder;

    explicit ChatSpell(QTextEdit* entry);
    ~ChatSpell() override;

    // A dictionary was found.
    bool Active() const { return dictionary != nullptr; }
    bool Known(const QString& word) const;
    QStringList Suggestions(const QString& word) const;
    // The names of the people in the chat, asked each time a line is checked.
    void SetPeople(std::function<QStringList()> names);

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string Encode(const QString& word) const;
    // Where the line holds a person's name: a pair of start and end for each.
    QList<std::pair<qsizetype, qsizetype>> NameSpans(const QString& text) const;

    QTextEdit* entry;
    std::unique_ptr<Hunspell> dictionary;
    bool utf8 = true;
    std::function<QStringList()> people;
};
