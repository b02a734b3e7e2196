#pragma once

// A game's `viewport` and `rtg_viewport`, judged as FS-UAE's own reader takes them: groups of four
// fields, "=>", four more, between groups "," or ";". Each field is "*" or a number of at most three
// digits, fields apart by blanks, and a blank after "=>": FS-UAE's reader skips the character after
// "=>" and steps past the value's end on anything else.

#include <QString>

#include <optional>

namespace FSUAE {

// The value as written, or none when FS-UAE would read it otherwise. An RTG crop must lie within the
// rectangle its pattern matched, which lies within the RTG frame: FS-UAE does not clamp it there.
std::optional<QString> ViewportValue(const QString& value, bool rtg);

} // namespace FSUAE
