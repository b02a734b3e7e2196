#pragma once

// The pictures of the user's own configurations, taken from FS-UAE's "Titles", "Screenshots" and
// "Covers" folders (each perhaps divided by first letter), under several forms of the name, as PNG
// or JPEG, with numbered variants. File system only; names that are not plain file names are skipped.

#include <QImage>
#include <QString>
#include <QStringList>

namespace LocalPictures {

// The forms of a configuration name its picture files may carry: the name first, then for "The X"
// and "X, The" the bare X, "The X" and "X, The", each once.
QStringList NameForms(const QString& name);

// The letter folders searched for the forms, in order, ending with "" (the picture folder itself).
QStringList LetterFolders(const QStringList& forms);

// The picture files of the name below the FS-UAE folder `root`, in search order, each once; with
// `thumbOnly` at most the first. Empty when `root` is empty.
QStringList Files(const QString& root, const QString& name, bool thumbOnly);

// The first picture file made into a thumbnail at most 320 pixels wide (at least 1 pixel high); a
// null picture when there is none or it cannot be read.
QImage Thumb(const QString& root, const QString& name);

} // namespace LocalPictures
