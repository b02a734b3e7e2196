#pragma once

// What the preset menu asks of the play statistics.

namespace Stats {

// Whether the play counts of the maker's web service have been received in this run.
bool Loaded();

} // namespace Stats
