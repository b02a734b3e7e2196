#pragma once

// The catalogue settings the program reads, with the defaults that apply when the catalogue has none.

#include <QString>

namespace CatalogDefaults {

// The maker's site; its picture, configuration and saved-state folders lie below it.
inline const QString kSiteBase = QStringLiteral("https://files.pelloquin.example/");

inline const QString kPictureMainUrl = kSiteBase + QStringLiteral("game-images/");
inline const QString kPictureSecondaryUrl = kPictureMainUrl;
inline const QString kPicturePaths
    = QStringLiteral("{base}{letter}/{name}/{file}|{base}{letter}/{file}|{base}{file}|"
                     "{base}{list}{letter}/{name}/{file}|{base}{list}{letter}/{file}|{base}{list}{file}");
inline const QString kPicturesMaxDefault = QStringLiteral("4");
inline const QString kFilterSteps = QStringLiteral("2,3,4,5,6,8");
inline const QString kConfigsBaseUrl = kSiteBase + QStringLiteral("configs/");
inline const QString kSaveStatesBaseUrl = kSiteBase + QStringLiteral("save-states/");
inline const QString kStreamInfo
    = QStringLiteral("The streamer client joins your game as a spectator and broadcasts it on the "
                     "Pelloquin Twitch channel.");
inline const QString kTwitchClientId;
inline const QString kTwitchScopes;
inline const QString kTwitchRequired = QStringLiteral("1");

} // namespace CatalogDefaults
