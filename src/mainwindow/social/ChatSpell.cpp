/*
 * Underlines misspelled words in the chat entry and puts corrections into its context menu, with
 * Hunspell as the dictionary. The constructor picks the dictionary and its encoding once;
 * highlighting and the menu then split a line into words by the same pattern and ask Known about
 * each. Highlighting first marks the stretches that are people's names, from the function given to
 * SetPeople, and skips words beginning there. When no dictionary was found, highlighting does
 * nothing and the menu is left to the entry.
 */
#include "mainwindow/social/ChatSpell.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QTextEdit>

#include <hunspell/hunspell.hxx>

#include <algorithm>

QString ChatSpell::folder = QStringLiteral("/usr/share/hunspell");

namespace {

// Letters with inner apostrophes: "don't" is one word.
const QRegularExpression& WordPattern()
{
    // An apostrophe counts only between letters, so "players'" yields "players". Digits and
    // underscores end a word.
    static const QRegularExpression pattern(QStringLiteral("[\\p{L}]+(?:'[\\p{L}]+)*"));
    return pattern;
}

// A run of characters between blanks, as a name stands in the line.
const QRegularExpression& TokenPattern()
{
    // Names may hold digits or underscores, which the word pattern would split: "max_01" must be
    // looked up whole, not as "max".
    static const QRegularExpression pattern(QStringLiteral("\\S+"));
    return pattern;
}

} // namespace

ChatSpell::ChatSpell(QTextEdit* entry)
    : QSyntaxHighlighter(entry->document())
    , entry(entry)
{
    // The first language with both files wins, so English is tried only when the system's language
    // lacks one of them.
    for (const QString& language : {QLocale::system().name(), QStringLiteral("en_US")}) {
        const QString base = folder + QLatin1Char('/') + language;
        // Handed over only as regular files: the library's reader would wait on a FIFO.
        if (!QFileInfo(base + QStringLiteral(".aff")).isFile()
            || !QFileInfo(base + QStringLiteral(".dic")).isFile())
            continue;
        dictionary = std::make_unique<Hunspell>(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
            QFile::encodeName(base + QStringLiteral(".dic")).constData());
        // Hunspell takes and returns bytes in the dictionary's own encoding; this flag decides how
        // words are converted in both directions.
        utf8 = QString::fromStdString(dictionary->get_dict_encoding())
                   .compare(QLatin1String("UTF-8"), Qt::CaseInsensitive)
            == 0;
        break;
    }
    entry->installEventFilter(this);
}

// Defined here, where Hunspell is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
ChatSpell::~ChatSpell() = default;

std::string ChatSpell::Encode(const QString& word) const
{
    return utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

// With no dictionary every word counts as known, so nothing is reported as wrong.
bool ChatSpell::Known(const QString& word) const
{
    return !dictionary || dictionary->spell(Encode(word));
}

QStringList ChatSpell::Suggestions(const QString& word) const
{
    QStringList found;
    if (!dictionary)
        return found;
    for (const std::string& suggestion : dictionary->suggest(Encode(word))) {
        found.append(utf8 ? QString::fromStdString(suggestion) : QString::fromLatin1(suggestion.c_str()));
        // Keeps the context menu short: at most eight, in the order Hunspell gives them.
        if (found.size() == 8)
            break;
    }
    return found;
}

void ChatSpell::SetPeople(std::function<QStringList()> names)
{
    people = std::move(names);
    // Lines already checked are checked again, since a word underlined before may be a name now.
    rehighlight();
}

// Spans are half-open and leave out the "@" and closing punctuation. In "hi @max_01, gg" the token
// covers 3 to 11; dropping the "@" and the comma leaves 4 to 10, which is "max_01".
QList<std::pair<qsizetype, qsizetype>> ChatSpell::NameSpans(const QString& text) const
{
    QList<std::pair<qsizetype, qsizetype>> spans;
    const QStringList names = people ? people() : QStringList();
    if (names.isEmpty())
        return spans;
    for (auto tokens = TokenPattern().globalMatch(text); tokens.hasNext();) {
        const QRegularExpressionMatch token = tokens.next();
        qsizetype start = token.capturedStart();
        qsizetype end = token.capturedEnd();
        if (text.at(start) == QLatin1Char('@'))
            ++start;
        // The bound on `start` stops a token made only of punctuation from being trimmed past its
        // beginning; such a token, or a lone "@", gives no span.
        while (end > start && QStringLiteral(",.:;!?").contains(text.at(end - 1)))
            --end;
        if (end > start && names.contains(text.mid(start, end - start), Qt::CaseInsensitive))
            spans.append({start, end});
    }
    return spans;
}

void ChatSpell::highlightBlock(const QString& text)
{
    if (!dictionary)
        return;
    QTextCharFormat wrong;
    wrong.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wrong.setUnderlineColor(Qt::red);
    const auto spans = NameSpans(text);
    // Testing where a word starts is enough: "max" at 4 lies within the span 4 to 10 of "max_01"
    // and is not underlined.
    const auto inName = [&spans](qsizetype at) {
        return std::any_of(spans.cbegin(), spans.cend(), [at](const std::pair<qsizetype, qsizetype>& span) {
            return span.first <= at && at < span.second;
        });
    };
    for (auto words = WordPattern().globalMatch(text); words.hasNext();) {
        const QRegularExpressionMatch word = words.next();
        if (!inName(word.capturedStart()) && !Known(word.captured()))
            setFormat(int(word.capturedStart()), int(word.capturedLength()), wrong);
    }
}

bool ChatSpell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != entry || event->type() != QEvent::ContextMenu || !dictionary)
        return QSyntaxHighlighter::eventFilter(watched, event);
    const auto* click = static_cast<QContextMenuEvent*>(event);
    // The event's position is relative to the entry, while cursorForPosition expects the
    // viewport's coordinates.
    QTextCursor at = entry->cursorForPosition(entry->viewport()->mapFrom(entry, click->pos()));
    const QString line = at.block().text();
    const int column = at.positionInBlock();
    // The caller owns the standard menu. The actions added below have it as parent, so they go
    // with it when this function returns.
    std::unique_ptr<QMenu> menu(entry->createStandardContextMenu());
    for (auto words = WordPattern().globalMatch(line); words.hasNext();) {
        const QRegularExpressionMatch word = words.next();
        // Both ends count, as the column lies between characters: for a word from 4 to 9, a click
        // just behind its last letter gives 9 and still means that word.
        if (column < word.capturedStart() || column > word.capturedEnd() || Known(word.captured()))
            continue;
        // Inserting each item before the original first action puts the suggestions on top in
        // their own order.
        QAction* first = menu->actions().value(0);
        const QStringList suggestions = Suggestions(word.captured());
        for (const QString& suggestion : suggestions) {
            QAction* replace = new QAction(suggestion, menu.get());
            // The match counts from the start of its line, the cursor from the start of the
            // document, so the block's position is added.
            const int start = at.block().position() + int(word.capturedStart());
            const int length = int(word.capturedLength());
            connect(replace, &QAction::triggered, entry, [this, start, length, suggestion] {
                // A copy of the entry's cursor: selecting the word on it does not change the
                // selection the person sees, and inserting replaces the selected word.
                QTextCursor span = entry->textCursor();
                span.setPosition(start);
                span.setPosition(start + length, QTextCursor::KeepAnchor);
                span.insertText(suggestion);
            });
            menu->insertAction(first, replace);
        }
        if (suggestions.isEmpty()) {
            QAction* none = new QAction(QStringLiteral("No suggestions"), menu.get());
            none->setEnabled(false);
            menu->insertAction(first, none);
        }
        menu->insertSeparator(first);
        break;
    }
    menu->exec(click->globalPos());
    // The event is used up here; passing it on would let the entry open its own menu after this
    // one closes.
    return true;
}
