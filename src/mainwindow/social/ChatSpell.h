#pragma once

// Spell checking of the chat entry: words the dictionary does not know are underlined, and the entry's
// context menu offers the dictionary's suggestions for the word under the pointer. The dictionary is
// the one of the person's language when installed, else English; with none, nothing is underlined.

#include <QStringList>
#include <QSyntaxHighlighter>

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

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string Encode(const QString& word) const;

    QTextEdit* entry;
    std::unique_ptr<Hunspell> dictionary;
    bool utf8 = true;
};
