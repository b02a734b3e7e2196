#pragma once

// The base addresses of the maker's web service ("/api/..." addresses) and of its site (files),
// kept in settings so that a user or a test can point the program elsewhere (at the stand-in).

#include <QString>

namespace Net {

inline constexpr const char* ServiceBaseKey = "service_base";
inline constexpr const char* SiteBaseKey = "site_base";
inline constexpr const char* DefaultServiceBase = "https://service.pelloquin.example";
inline constexpr const char* DefaultSiteBase = "https://www.pelloquin.example";

// For this run only, when the settings name no base: the environment variables PELLOQUIN_SERVICE_BASE
// and PELLOQUIN_SITE_BASE (the launch script points them at a local stand-in). Never written.
inline constexpr const char* ServiceBaseVariable = "PELLOQUIN_SERVICE_BASE";
inline constexpr const char* SiteBaseVariable = "PELLOQUIN_SITE_BASE";

// The base addresses, without a trailing "/".
QString ServiceBase();
QString SiteBase();

// The base joined with a path (and query) by exactly one "/".
QString ServiceUrl(const QString& pathAndQuery);
QString SiteUrl(const QString& path);

// Whether the address, with the "." and ".." segments of its path resolved, still begins with the
// base: a name put into an address never leads out of the folder the base names.
bool StaysBelow(const QString& address, const QString& base);

// An address below `usual` (the maker's site as a catalogue names it) moved below the site base when
// one is set, in the settings or for this run; any other address unchanged.
QString OnSite(const QString& address, const QString& usual);

} // namespace Net
