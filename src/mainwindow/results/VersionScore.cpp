/*
 * Rates a version by words in its name and by whether it has a folder, so that versions of one
 * title can be ranked.
 */
#include "mainwindow/results/VersionScore.h"

int VersionScore(const CatGame& game)
{
    return VersionScoreOf(game.Name.toLower(), game.Folder.isEmpty());
}

int VersionScoreOf(QStringView lowerName, bool noFolder)
{
    static constexpr struct {
        QLatin1StringView word;
        int amount;
    } kWords[] = {
        {QLatin1StringView("(whd)"), 30},
        {QLatin1StringView("ntsc"), -20},
        {QLatin1StringView("trainer"), -10},
        {QLatin1StringView("cd32"), -5},
    };
    int score = noFolder ? 2 : 0;
    // Amounts add up, each word counting once: "(whd)" and "ntsc" without a folder give 2 + 30 -
    // 20 = 12. The search respects case, so the name must already be in lower case.
    for (const auto& [word, amount] : kWords) {
        if (lowerName.contains(word))
            score += amount;
    }
    return score;
}
