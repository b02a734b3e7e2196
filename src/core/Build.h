#pragma once

namespace Build {

// The program's build number: written into logs and sent to the update check.
constexpr int Number = 339;

} // namespace Build
