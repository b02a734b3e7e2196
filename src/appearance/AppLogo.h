#pragma once

// The program's logo, carried inside the program so that no file beside it is needed.

#include <QImage>

namespace AppLogo {

// A new 410 x 72 picture with transparency on each call; a null picture when it cannot be made.
QImage Load();

} // namespace AppLogo
