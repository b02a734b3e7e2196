#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

// Runs the body in a forked child whose files cannot grow past `limitBytes`: a write past the limit
// fails ("File too large") as on a full disk, instead of ending the child. The body's answer, or none
// when the child did not end normally.
std::optional<bool> RunWithFileSizeLimit(qint64 limitBytes, const std::function<bool()>& body);
