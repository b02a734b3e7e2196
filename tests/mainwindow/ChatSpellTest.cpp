// Spell checking of the chat entry with a small dictionary written by the test: unknown words are
// underlined, known ones are not, the suggestions replace the word, the names of the people in the
// chat are not misspellings, and with no dictionary nothing is underlined.

#include "mainwindow/social/ChatSpell.h"

#include "support/Printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace chat_spell_test {

// The words of the entry's text that are drawn underlined.
QStringList Underlined(const QTextEdit& entry)
{
    QStringList words;
    const QTextBlock block = entry.document()->firstBlock();
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            words.append(block.text().mid(range.start, range.length));
    }
    return words;
}

class ChatSpellTest : public testing::Test {
protected:
    ChatSpellTest()
    {
        saved = ChatSpell::folder;
        ChatSpell::folder = dictionaries.path();
    }
    ~ChatSpellTest() override { ChatSpell::folder = saved; }

    void WriteDictionary(const QString& language)
    {
        const auto write = [&](const QString& name, const QByteArray& text) {
            QFile file(dictionaries.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        };
        write(language + ".aff", "SET UTF-8\nTRY abcdefghijklmnopqrstuvwxyz'\n");
        write(language + ".dic", "5\nhello\nworld\ngame\ndon't\nplay\n");
    }

    QTemporaryDir dictionaries;
    QString saved;
};

TEST_F(ChatSpellTest, UnknownWordsAreUnderlinedAndSuggestionsOffered)
{
    WriteDictionary("en_US");
    QTextEdit entry;
    ChatSpell spell(&entry);
    ASSERT_TRUE(spell.Active());
    entry.setPlainText("hello wrold, don't play gmae 42");
    EXPECT_EQ(Underlined(entry), QStringList({"wrold", "gmae"}));
    EXPECT_TRUE(spell.Suggestions("wrold").contains("world"));
    EXPECT_TRUE(spell.Suggestions("gmae").contains("game"));
    entry.setPlainText("hello world");
    EXPECT_TRUE(Underlined(entry).isEmpty());
}

TEST_F(ChatSpellTest, PeoplesNamesAreNotMisspelt)
{
    WriteDictionary("en_US");
    QTextEdit entry;
    ChatSpell spell(&entry);
    spell.SetPeople([] { return QStringList({"Zorblax", "amiga_fan99"}); });
    const struct {
        const char* text;
        QStringList underlined;
    } cases[] = {
        {"@Zorblax hello", {}},
        {"zorblax, play", {}},
        {"hello @amiga_fan99 ", {}},
        {"Zorblaxx hello", {"Zorblaxx"}},
        {"amiga_fan hello", {"amiga", "fan"}},
        {"Zorblax wrold", {"wrold"}},
    };
    for (const auto& c : cases) {
        entry.setPlainText(c.text);
        EXPECT_EQ(Underlined(entry), c.underlined) << c.text;
    }
}

TEST_F(ChatSpellTest, WithoutADictionaryNothingIsUnderlined)
{
    QTextEdit entry;
    ChatSpell spell(&entry);
    EXPECT_FALSE(spell.Active());
    entry.setPlainText("wrold gmae");
    EXPECT_TRUE(Underlined(entry).isEmpty());
    EXPECT_TRUE(spell.Suggestions("wrold").isEmpty());
}

} // namespace chat_spell_test
