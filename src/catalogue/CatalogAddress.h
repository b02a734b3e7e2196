#pragma once

// Addresses built from the catalogue's settings. An address on the maker's site follows the site base
// when one is set (in the settings or for this run), as the pictures' addresses do, so that a stand-in
// or a mirror serves it.

#include <QString>

class Catalog;
struct CatGame;

namespace CatalogAddress {

// The download address of a catalogue game's configuration: the catalogue's `configs_base_url` (the
// maker's configurations folder without a catalogue or a value) with one "/" after it, the game's
// folder as stored, and its file name encoded as a URL component (a blank as "%20").
QString ConfigUrl(const Catalog* cat, const CatGame& game);

} // namespace CatalogAddress
