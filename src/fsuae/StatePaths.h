#pragma once

// The paths a saved state holds were written on the computer that saved it, with its own folders and
// separators. Only their last part, the medium's own name, is carried over to this computer's media.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace FSUAE {

// The medium among `paths` (this computer's) whose name is the last part of `statePath`, with '/' or
// '\' between parts and trailing separators ignored; empty when none is, or the path is a root, "." or
// "..". The first such medium when several are; else the one medium of that name in other letter case,
// none when several are.
QString MediumNamed(const QStringList& paths, const QByteArray& statePath);

// True for a name that stays inside its drive: UTF-8, not absolute, no volume or drive letter, no ".."
// part.
bool InsideDrive(const QByteArray& name);

} // namespace FSUAE
