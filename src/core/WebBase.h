#pragma once

// The base addresses of the maker's web service ("/api/..." addresses) and of its site (files),
// kept in settings so that a user or a test can point the program elsewhere (at the stand-in).

#include <QString>

namespace Net {

inline constexpr const char* ServiceBaseKey = "service_base";
inline constexpr const char* SiteBaseKey = "site_base";
inline constexpr const char* DefaultServiceBase = "https://service.pelloquin.example";
inline constexpr const char* DefaultSiteBase = "https://www.pelloquin.example";

// The base addresses, without a trailing "/".
QString ServiceBase();
QString SiteBase();

// The base joined with a path (and query) by exactly one "/".
QString ServiceUrl(const QString& pathAndQuery);
QString SiteUrl(const QString& path);

} // namespace Net
