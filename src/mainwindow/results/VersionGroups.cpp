/*
 * Groups listed games by title, picks the version that stands for each title and answers which
 * versions a title has. Group rebuilds the whole state: it numbers the groups, lays the games out
 * group after group, sorts each group by score and returns one entry per group. Has, Of and
 * CountOf then find a title through GroupOf, by catalogue title number when facts were kept and by
 * title id otherwise, so they know only what the last call of Group listed. The user's choices
 * come from the "ver_" settings and reach Group as a function.
 */
#include "mainwindow/results/VersionGroups.h"

#include "core/Prefs.h"
#include "mainwindow/results/VersionScore.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Facts already hold the score; without them it is worked out from the game's name at each
// comparison.
int ScoreOf(const ListedGame& entry)
{
    return entry.facts ? entry.facts->score : VersionScore(*entry);
}

// Orders a group's games by score, highest first, equal scores kept in order. Groups are mostly a few
// versions, sorted in place; long ones go to the library's sort.
void SortByScore(
    std::vector<qint32>::iterator begin, std::vector<qint32>::iterator end, const QList<ListedGame>& listed)
{
    constexpr std::ptrdiff_t kShort = 16;
    auto higher = [&listed](qint32 a, qint32 b) { return ScoreOf(listed[a]) > ScoreOf(listed[b]); };
    if (end - begin > kShort) {
        std::stable_sort(begin, end, higher);
        return;
    }
    for (auto next = begin + 1; next < end; ++next) {
        const qint32 moved = *next;
        auto at = next;
        // A game moves up only past strictly lower scores, which keeps equal ones in order: with
        // 2, 32, 32 the first 32 passes the 2, and the second stops behind the first.
        for (; at > begin && higher(moved, *(at - 1)); --at)
            *at = *(at - 1);
        *at = moved;
    }
}

} // namespace

namespace {

const QString kChoicePrefix = QStringLiteral("ver_");

// Takes an optional sign and the digits after it, ignoring what follows: " 1007 old" gives 1007.
// Text without digits, or a number too large for 64 bits, gives 0, the same as no choice.
qint64 ChoiceOf(const QString& setting)
{
    const QString value = setting.trimmed();
    qsizetype end = 0;
    if (end < value.size() && (value[end] == QLatin1Char('-') || value[end] == QLatin1Char('+')))
        ++end;
    while (end < value.size() && value[end] >= QLatin1Char('0') && value[end] <= QLatin1Char('9'))
        ++end;
    bool ok = false;
    const qint64 number = QStringView(value).left(end).toLongLong(&ok);
    return ok ? number : 0;
}

} // namespace

qint64 ChosenVersionSetting(qint64 titleId)
{
    return ChoiceOf(Prefs::Read(kChoicePrefix + QString::number(titleId), QStringLiteral("0")));
}

ChosenVersion ChosenVersionsNow()
{
    // The returned function shares this table, so copies of it stay cheap; settings written later
    // do not show in it.
    auto choices = std::make_shared<QHash<qint64, qint64>>();
    const QMap<QString, QString> stored = Prefs::ReadPrefixed(kChoicePrefix);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        // Only the key a title's own setting is read by counts: "ver_" and the id as a number writes it.
        const QStringView id = QStringView(it.key()).sliced(kChoicePrefix.size());
        bool ok = false;
        const qint64 title = id.toLongLong(&ok);
        // Writing the number back and comparing drops keys such as "ver_007", which would
        // otherwise count for title 7, and "ver_where", which shares the prefix but holds the
        // place of the chooser.
        if (ok && id == QString::number(title))
            choices->insert(title, ChoiceOf(it.value()));
    }
    return [choices](qint64 titleId) { return choices->value(titleId, 0); };
}

qint32 VersionGroups::GroupOf(qint64 titleId) const
{
    if (!facts)
        return groupOfId.value(titleId, -1);
    const qint32 number = facts->TitleNumberOf(titleId);
    // The table reaches only to the highest title number listed, so a larger number means a title
    // without a group, as does a -1 inside it.
    return number >= 0 && number < groupOfNumber.size() ? groupOfNumber.at(number) : -1;
}

bool VersionGroups::Has(qint64 titleId) const
{
    return GroupOf(titleId) >= 0;
}

QList<CatGamePtr> VersionGroups::Of(qint64 titleId) const
{
    const qint32 found = GroupOf(titleId);
    if (found < 0)
        return {};
    // A span leads to positions in versions, and these lead to games in from: start 3 and count 2
    // give the games at versions[3] and versions[4].
    const Span span = spans.at(found);
    QList<CatGamePtr> group;
    group.reserve(span.count);
    for (qint32 k = span.start; k < span.start + span.count; ++k)
        group.append(from.at(versions.at(k)));
    return group;
}

qsizetype VersionGroups::CountOf(qint64 titleId) const
{
    const qint32 found = GroupOf(titleId);
    return found < 0 ? 0 : spans.at(found).count;
}

QList<ListedGame> VersionGroups::Group(const QList<CatGamePtr>& games, const QList<ListedGame>& listed,
    const ChosenVersion& chosen, QSharedPointer<const GameFacts> known)
{
    // Each game's group, the groups numbered in the order of their first game, and each group's title.
    std::vector<qint32> groupOf(size_t(listed.size()));
    std::vector<qint32> counts;
    std::vector<qint64> titleOf;
    // Opens a group at the first game of a title. The group is passed by reference, so its new
    // number also lands in the caller's table and later games of the title find it.
    const auto place = [&](qsizetype i, qint32& group, qint64 titleId) {
        if (group < 0) {
            group = qint32(counts.size());
            counts.push_back(0);
            titleOf.push_back(titleId);
        }
        groupOf[size_t(i)] = group;
        ++counts[size_t(group)];
    };
    // A single entry without facts sends the whole list through the title ids, as title numbers
    // would not cover that game.
    const bool numbered
        = std::all_of(listed.cbegin(), listed.cend(), [](const ListedGame& entry) { return entry.facts; });
    // The old lookups go first, because GroupOf chooses between them by whether facts is set.
    facts.reset();
    groupOfNumber = {};
    groupOfId = {};
    if (numbered) {
        // Titles by their catalogue numbers: the games themselves are not read.
        qint32 titles = 0;
        for (const ListedGame& entry : listed)
            titles = std::max(titles, entry.facts->title + 1);
        QList<qint32> groupOfTitle(titles, -1);
        // This groupOf is the table by title number and hides the vector by game of the same name,
        // to which place still writes.
        qint32* groupOf = groupOfTitle.data();
        for (qsizetype i = 0; i < listed.size(); ++i) {
            const GameFacts::Facts& entry = *listed[i].facts;
            place(i, groupOf[entry.title], entry.titleId);
        }
        // The number table is kept only together with the facts that translate ids to numbers;
        // without them the ids are entered in the loop over the groups below.
        if (known) {
            facts = std::move(known);
            groupOfNumber = std::move(groupOfTitle);
        }
    } else {
        groupOfId.reserve(listed.size());
        for (qsizetype i = 0; i < listed.size(); ++i) {
            const qint64 titleId = listed[i]->TitleID;
            auto group = groupOfId.find(titleId);
            if (group == groupOfId.end())
                group = groupOfId.insert(titleId, -1);
            place(i, group.value(), titleId);
        }
    }
    // Each group starts where the one before it ends: counts 2, 1, 3 give starts 0, 2, 3.
    std::vector<qint32> starts(counts.size());
    for (size_t g = 1; g < counts.size(); ++g)
        starts[g] = starts[g - 1] + counts[g - 1];

    // The games laid out group after group, each group in listed order, then ordered by score.
    std::vector<qint32> order(size_t(listed.size()));
    // A copy serves as write position for each group, since starts is needed unchanged later.
    // Games of groups 0, 1, 0 end up in the order 0, 2, 1.
    std::vector<qint32> next = starts;
    for (qsizetype i = 0; i < listed.size(); ++i)
        order[size_t(next[size_t(groupOf[size_t(i)])]++)] = qint32(i);
    for (size_t g = 0; g < counts.size(); ++g) {
        if (counts[g] < 2)
            continue;
        const auto begin = order.begin() + starts[g];
        SortByScore(begin, begin + counts[g], listed);
    }

    from = games;
    versions.clear();
    versions.reserve(listed.size());
    // The subtraction gives a position only because the listed entries point into games; entries
    // pointing into another list would break it.
    for (const qint32 index : order)
        versions.append(qint32(listed[index].game - games.constData()));
    spans = {};
    spans.reserve(qsizetype(counts.size()));
    if (numbered && !facts)
        groupOfId.reserve(qsizetype(counts.size()));
    QList<ListedGame> result;
    result.reserve(qsizetype(counts.size()));
    for (size_t g = 0; g < counts.size(); ++g) {
        const qint32 start = starts[g];
        spans.append(Span{start, counts[g]});
        if (numbered && !facts)
            groupOfId.insert(titleOf[g], qint32(g));
        // The first of the sorted group has the highest score and stands for the title unless the
        // chosen configuration is found in the group. A choice of 0 skips the search, and a chosen
        // version that is not listed changes nothing.
        qint32 preferred = order[size_t(start)];
        if (counts[g] >= 2 && chosen) {
            const qint64 choice = chosen(titleOf[g]);
            for (qint32 k = start; choice != 0 && k < start + counts[g]; ++k) {
                if (listed[order[size_t(k)]]->ConfigID == choice) {
                    preferred = order[size_t(k)];
                    break;
                }
            }
        }
        result.append(listed[preferred]);
    }
    return result;
}

QList<CatGamePtr> GroupVersions(const QList<CatGamePtr>& games, VersionGroups& versions,
    const ChosenVersion& chosen, const GameFacts* facts)
{
    // No shared facts are handed on, since a plain pointer cannot keep them alive; the groups are
    // therefore looked up by title id afterwards.
    return GamesOf(versions.Group(games, Listed(games, facts), chosen));
}

CatGamePtr PreferredVersion(const QList<CatGamePtr>& group, qint64 chosen)
{
    if (group.isEmpty())
        return {};
    CatGamePtr best = group.first();
    int bestScore = VersionScore(*best);
    for (const CatGamePtr& version : group) {
        // The chosen version wins as soon as it is met, whatever the scores. Otherwise only a
        // strictly higher score replaces the best, so the first of equals stays.
        if (chosen != 0 && version->ConfigID == chosen)
            return version;
        const int score = VersionScore(*version);
        if (score > bestScore) {
            best = version;
            bestScore = score;
        }
    }
    return best;
}

QList<CatGamePtr> VersionsOf(const CatGamePtr& game, bool grouped, const VersionGroups* versions)
{
    if (!game)
        return {};
    // The group is found by title alone, so the game itself need not be in the list returned;
    // FillVersionMenu allows for that.
    if (grouped && versions && versions->Has(game->TitleID))
        return versions->Of(game->TitleID);
    return {game};
}
