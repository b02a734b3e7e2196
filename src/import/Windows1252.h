#pragma once

// Text files of an older installation made on Windows: their bytes in the Windows Latin-1 code page.
// The program's own table, since the toolkit's list of codecs may lack it.

#include <QByteArray>
#include <QString>

namespace Import {

// The bytes read as Windows-1252. The five bytes the code page leaves unassigned stand for the control
// characters of the same number, as web browsers read them.
QString FromWindows1252(const QByteArray& bytes);

} // namespace Import
