/*
 * Checks how a catalogue's base address, a game's folder and its file name are joined into the
 * address of a configuration. The base comes from the catalogue's settings, or from a built-in
 * default when there is none. A preference can then move addresses on the maker's own site to
 * another base, while other sites stay as they are.
 */
#include "catalogue/Catalog.h"
#include "catalogue/CatalogAddress.h"
#include "catalogue/CatalogDefaults.h"
#include "core/Prefs.h"
#include "core/WebBase.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

CatGame Configured(const QString& folder, const QString& file)
{
    CatGame game;
    game.Folder = folder;
    game.FileName = file;
    return game;
}

TEST(CatalogueAddresses, ConfigurationAddresses)
{
    ProgramFolder folder;
    struct Case {
        const char* base;
        const char* folder;
        const char* file;
        const char* address;
    };
    // A slash is added to the base only when it lacks one. The folder goes in as it is, blank
    // included, while the file name is percent-encoded as UTF-8, so a slash inside it becomes %2F
    // and cannot start a new path level.
    const Case cases[] = {
        {"http://h/configs", "single-player/", "Zorbo Quest.fs-uae",
            "http://h/configs/single-player/Zorbo%20Quest.fs-uae"},
        {"http://h/configs/", "single-player/", "Zorbo Quest.fs-uae",
            "http://h/configs/single-player/Zorbo%20Quest.fs-uae"},
        {"http://h/c/", "a b/", "x+y/z&.fs-uae", "http://h/c/a b/x%2By%2Fz%26.fs-uae"},
        {"http://h/c/", "", "Ünï.fs-uae", "http://h/c/%C3%9Cn%C3%AF.fs-uae"},
    };
    for (const Case& c : cases) {
        Catalog cat;
        cat.Settings.insert(QStringLiteral("configs_base_url"), QString::fromUtf8(c.base));
        EXPECT_EQ(CatalogAddress::ConfigUrl(&cat, Configured(c.folder, c.file)), c.address) << c.file;
    }
}

TEST(CatalogueAddresses, TheMakersConfigurationsFolderServesWithoutAValue)
{
    ProgramFolder folder;
    const CatGame game = Configured(QStringLiteral("multi-player/"), QStringLiteral("Lemmings_WHD.fs-uae"));
    const QString usual
        = CatalogDefaults::kConfigsBaseUrl + QStringLiteral("multi-player/Lemmings_WHD.fs-uae");
    Catalog empty;
    empty.Settings.insert(QStringLiteral("configs_base_url"), QString());
    // No catalogue at all and an empty setting must come to the same default address.
    EXPECT_EQ(CatalogAddress::ConfigUrl(nullptr, game), usual);
    EXPECT_EQ(CatalogAddress::ConfigUrl(&empty, game), usual);
}

TEST(CatalogueAddresses, AConfigurationOnTheMakersSiteFollowsTheSiteBase)
{
    ProgramFolder folder;
    // Written before any address is built, so that every call below sees the moved base.
    Prefs::Write(QString::fromLatin1(Net::SiteBaseKey), QStringLiteral("http://127.0.0.1:9/"));
    const CatGame game = Configured(QStringLiteral("multi-player/"), QStringLiteral("Lemmings WHD.fs-uae"));
    const QString moved = QStringLiteral("http://127.0.0.1:9/configs/multi-player/Lemmings%20WHD.fs-uae");
    Catalog starter;
    starter.Settings.insert(
        QStringLiteral("configs_base_url"), QStringLiteral("https://files.pelloquin.example/configs"));
    Catalog elsewhere;
    elsewhere.Settings.insert(QStringLiteral("configs_base_url"), QStringLiteral("https://cfg.example/"));
    EXPECT_EQ(CatalogAddress::ConfigUrl(&starter, game), moved);
    EXPECT_EQ(CatalogAddress::ConfigUrl(nullptr, game), moved);
    // A base on another site ignores the preference and still gets its missing parts joined and
    // encoded.
    EXPECT_EQ(CatalogAddress::ConfigUrl(&elsewhere, game),
        QStringLiteral("https://cfg.example/multi-player/Lemmings%20WHD.fs-uae"));
}

} // namespace
