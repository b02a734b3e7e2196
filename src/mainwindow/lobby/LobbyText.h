#pragma once

// Text that comes from the lobby service is shown as plain text only, never as markup, and bounded
// before anything keeps it: control characters become blanks and long texts are cut with "…".

#include <QString>

namespace LobbyText {

inline constexpr int kNameMax = 64; // names, devices, member identities, server names
inline constexpr int kTitleMax = 128; // titles and game names
inline constexpr int kMessageMax = 300; // chat lines, refusals and other messages

// The text with every control character a blank, cut to at most `limit` characters (the last one
// "…" when it was longer).
QString Clean(const QString& text, int limit);

} // namespace LobbyText
