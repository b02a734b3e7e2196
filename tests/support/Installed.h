#pragma once

// Cases that start a program of this computer (Xvfb, openbox, xprop, fs-uae) fail where it is missing:
// scripts/setup installs every one of them, and a skipped case would pass unseen.

#include <initializer_list>
#include <string>

// Names the programs of the list that are not on the search path, in words for a failure message;
// empty when all are installed.
std::string NotInstalled(std::initializer_list<const char*> programs);
