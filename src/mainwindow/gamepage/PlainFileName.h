#pragma once

// Names from the catalogue or from a configuration that become parts of a file path here.

#include <QString>

namespace PlainFileName {

// True when the name can stand as one file name inside a folder: not empty, no "/", no "\", no "..",
// and no drive prefix such as "C:".
bool IsPlain(const QString& name);

} // namespace PlainFileName
