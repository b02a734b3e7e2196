/*
 * Answers searches and counts over all games from flat arrays, in which a game is known by its
 * position in the list given at construction. Titles are numbered at once; columns and search
 * texts are made when first asked for. CountWalk joins the word answer, the allowed set and the
 * passes, which must have been filled for every game beforehand. Answers are kept for reuse, so a
 * returned word, set or walk reference may change with the next call.
 */
#include "catalogue/CatalogIndex.h"

#include <algorithm>
#include <numeric>
#include <string_view>

CatalogIndex::CatalogIndex(const QList<CatGamePtr>& list)
    : built(list)
{
    // The bare pointers stay valid because built holds the shared ones.
    games.reserve(list.size());
    for (const CatGamePtr& game : list)
        games.push_back(game.data());

    // Titles are numbered in the order of their first game, so that the walk by title follows the game
    // order closely: a title's versions mostly sit side by side there.
    titleOf.resize(games.size());
    QHash<qint64, qint32> numbers;
    numbers.reserve(qsizetype(games.size()));
    // Counts go one place after their title's number, so the running sum leaves each title's first
    // place at its own number. Titles A, B, A give titleOf 0 1 0, counts 0 2 1, sums 0 2 3 and
    // titleOrder 0 2 1. This local hides the member starts, which BuildTexts fills.
    std::vector<qint32> starts(1, 0);
    for (size_t i = 0; i < games.size(); ++i) {
        const auto known = numbers.constFind(games[i]->TitleID);
        if (known == numbers.cend()) {
            titleOf[i] = qint32(numbers.size());
            numbers.insert(games[i]->TitleID, titleOf[i]);
            starts.push_back(0);
        } else {
            titleOf[i] = known.value();
        }
        ++starts[size_t(titleOf[i]) + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    titleOrder.resize(games.size());
    for (size_t i = 0; i < games.size(); ++i)
        titleOrder[size_t(starts[size_t(titleOf[i])]++)] = qint32(i);
}

bool CatalogIndex::Covers(const QList<CatGamePtr>& list) const
{
    if (qsizetype(games.size()) != list.size())
        return false;
    // A list still sharing the data it was built from is unchanged: a change would have detached it.
    if (list.constData() == built.constData())
        return true;
    // Only pointers are compared: a detached copy with the same games in the same order is still
    // covered, whatever changed inside them.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).data() != games[i])
            return false;
    }
    return true;
}

const CatalogIndex::Column& CatalogIndex::ColumnFor(qint64 attributeId)
{
    // This reference into the hash holds only while nothing else is inserted. The column itself is
    // allocated apart, so columns handed out earlier survive new ones.
    std::shared_ptr<Column>& made = columns[attributeId];
    if (made)
        return *made;
    made = std::make_shared<Column>();
    Column& column = *made;
    const qsizetype count = Size();
    column.present.assign(count, 0);
    column.optStart.reserve(count + 1);
    column.intStart.reserve(count + 1);
    column.maxInt.assign(count, 0);
    QHash<qint64, qint32> optionSlots;
    QHash<qint64, qint32> intSlots;
    // Numbers values in the order first met: 7, 3, 7 get slots 0, 1, 0, and the value list becomes
    // 7, 3.
    const auto slotOf = [](QHash<qint64, qint32>& numbering, std::vector<qint64>& values, qint64 value) {
        const auto found = numbering.constFind(value);
        if (found != numbering.cend())
            return found.value();
        const qint32 slot = qint32(values.size());
        numbering.insert(value, slot);
        values.push_back(value);
        return slot;
    };
    for (qsizetype i = 0; i < count; ++i) {
        // Pushed before the check for values, so a game without any gets an empty range: 2, 0 and
        // 1 options give starts 0, 2, 2, 3, the last from the closing push after the loop.
        column.optStart.push_back(qint32(column.optSlot.size()));
        column.intStart.push_back(qint32(column.ints.size()));
        const CatValues* values = games[i]->ValuesFor(attributeId);
        if (!values)
            continue;
        column.present[i] = 1;
        for (const qint64 option : values->Opts)
            column.optSlot.push_back(slotOf(optionSlots, column.slotOption, option));
        for (const qint64 value : values->Ints) {
            column.ints.push_back(value);
            column.intSlot.push_back(slotOf(intSlots, column.slotInt, value));
        }
        column.maxInt[i] = values->MaxInt();
    }
    column.optStart.push_back(qint32(column.optSlot.size()));
    column.intStart.push_back(qint32(column.ints.size()));
    return column;
}

void CatalogIndex::BuildTexts()
{
    textsBuilt = true;
    starts.reserve(games.size() + 1);
    qsizetype length = 0;
    for (const CatGame* game : games)
        length += game->SearchText.size() + 1;
    // UTF-8 can need more bytes than the text has characters; the extra quarter only saves
    // regrowing.
    texts.reserve(length + length / 4);
    for (const CatGame* game : games) {
        starts.push_back(qint32(texts.size()));
        // Own configurations keep the case of their names; every other text is lower-case already.
        texts += game->LocalPath.isEmpty() ? game->SearchText.toUtf8() : game->SearchText.toLower().toUtf8();
        // Keeps a hit from running over from one game's text into the next.
        texts += '\0';
    }
    starts.push_back(qint32(texts.size()));
}

const std::vector<quint8>& CatalogIndex::AllowPass(const QSet<const CatGame*>& allowed)
{
    // Comparing a set with a copy of itself takes no walk.
    if (allowFor && *allowFor == allowed)
        return allowPass;
    allowPass.resize(games.size());
    for (size_t i = 0; i < games.size(); ++i)
        allowPass[i] = allowed.contains(games[i]) ? 1 : 0;
    allowFor = allowed;
    return allowPass;
}

const std::vector<qint32>& CatalogIndex::CountWalk(
    const QStringList& words, const std::optional<QSet<const CatGame*>>& allowed, bool byTitle)
{
    // The key of the passes stands for their contents here: passes refilled under an unchanged key
    // would get the old walk back.
    WalkKey key{words, allowed, byTitle, passes.key};
    if (walkFor == key)
        return walk;
    const std::vector<quint8>* withWords = words.isEmpty() ? nullptr : &WordPass(words);
    const std::vector<quint8>* inSet = allowed ? &AllowPass(*allowed) : nullptr;
    walk.clear();
    for (qsizetype n = 0; n < Size(); ++n) {
        const qsizetype i = byTitle ? titleOrder[n] : n;
        // Two failures rule a game out of every attribute's count; a game with one still matters
        // to the attribute it failed.
        if ((withWords && !(*withWords)[i]) || (inSet && !(*inSet)[i]) || passes.failures[i] > 1)
            continue;
        walk.push_back(qint32(i));
    }
    walkFor = std::move(key);
    return walk;
}

namespace {

// Word answers kept: enough for typing on and taking letters back.
constexpr size_t kWordResultsKept = 8;

QList<QByteArray> NeedlesOf(const QStringList& words)
{
    QList<QByteArray> needles;
    for (const QString& word : words) {
        QByteArray needle = word.toLower().toUtf8();
        if (!needle.isEmpty())
            needles.append(std::move(needle));
    }
    return needles;
}

} // namespace

const std::vector<quint8>& CatalogIndex::WordPass(const QStringList& words)
{
    if (!textsBuilt)
        BuildTexts();
    for (auto kept = wordResults.begin(); kept != wordResults.end(); ++kept) {
        if (kept->words == words && kept->pass.size() == games.size()) {
            // Moves the answer to the front without copying it, so the one dropped from the back
            // is the longest unused.
            wordResults.splice(wordResults.begin(), wordResults, kept);
            return wordResults.front().pass;
        }
    }
    const QList<QByteArray> needles = NeedlesOf(words);
    std::vector<quint8> pass;
    if (const WordResult* base = Narrowable(needles)) {
        // A copy, so the earlier answer stays as it is and may even be the one dropped below.
        pass = base->pass;
        FindAmong(needles, pass);
    } else {
        FindEverywhere(words, pass);
    }
    if (wordResults.size() >= kWordResultsKept)
        wordResults.pop_back();
    wordResults.push_front({words, std::move(pass)});
    return wordResults.front().pass;
}

const CatalogIndex::WordResult* CatalogIndex::Narrowable(const QList<QByteArray>& needles) const
{
    // A text with a word holds every part of it; a zero byte is looked for another way.
    for (const QByteArray& needle : needles) {
        if (needle.contains('\0'))
            return nullptr;
    }
    const WordResult* narrowest = nullptr;
    qsizetype fewest = 0;
    for (const WordResult& kept : wordResults) {
        const QList<QByteArray> earlier = NeedlesOf(kept.words);
        // With "mon" kept, a search for "monkey" may start from its answer, as each earlier word
        // lies within a new one. A kept word with a zero byte never fits, since no needle here has
        // one.
        const bool within = kept.pass.size() == games.size()
            && std::all_of(earlier.cbegin(), earlier.cend(), [&needles](const QByteArray& part) {
                   return std::any_of(needles.cbegin(), needles.cend(),
                       [&part](const QByteArray& needle) { return needle.contains(part); });
               });
        if (!within)
            continue;
        const qsizetype passing = std::count(kept.pass.cbegin(), kept.pass.cend(), quint8(1));
        if (!narrowest || passing < fewest) {
            narrowest = &kept;
            fewest = passing;
        }
    }
    return narrowest;
}

void CatalogIndex::FindAmong(const QList<QByteArray>& needles, std::vector<quint8>& pass) const
{
    for (size_t i = 0; i < games.size(); ++i) {
        if (!pass[i])
            continue;
        // One less than the distance to the next start, to leave out the zero byte.
        const std::string_view text(texts.constData() + starts[i], size_t(starts[i + 1] - starts[i] - 1));
        for (const QByteArray& needle : needles) {
            if (text.find(std::string_view(needle.constData(), size_t(needle.size())))
                == std::string_view::npos) {
                pass[i] = 0;
                break;
            }
        }
    }
}

void CatalogIndex::FindEverywhere(const QStringList& words, std::vector<quint8>& pass)
{
    pass.assign(games.size(), 1);
    std::vector<quint8> found;
    const std::string_view haystack(texts.constData(), size_t(texts.size()));
    for (const QString& word : words) {
        const QByteArray needle = word.toLower().toUtf8();
        if (needle.isEmpty())
            continue;
        // Such a needle could match across the zero bytes between texts, so each game's own text
        // is searched instead.
        if (needle.contains('\0')) {
            for (qsizetype i = 0; i < Size(); ++i)
                pass[i] = pass[i] && games[i]->SearchText.contains(word, Qt::CaseInsensitive);
            continue;
        }
        // One walk over all texts: at each hit, mark its game and go on from the next game's text.
        found.assign(games.size(), 0);
        const std::string_view wanted(needle.constData(), size_t(needle.size()));
        size_t from = 0;
        size_t game = 0;
        for (size_t at = haystack.find(wanted, from); at != std::string_view::npos;
             at = haystack.find(wanted, from)) {
            // Hits come in rising order, so game never has to go back. With starts 0, 5, 9 a hit
            // at 6 belongs to game 1 and the search goes on at 9. The closing start lies beyond
            // any hit and ends this loop.
            while (size_t(starts[game + 1]) <= at)
                ++game;
            found[game] = 1;
            from = size_t(starts[game + 1]);
        }
        // Each word can only take games away, so those left at the end hold them all.
        for (size_t i = 0; i < games.size(); ++i)
            pass[i] &= found[i];
    }
}
