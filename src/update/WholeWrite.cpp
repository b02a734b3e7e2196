/*
 * Repeats QFile::write until every byte is taken or a call writes nothing; a size of 0 succeeds at
 * once.
 */
#include "update/WholeWrite.h"

namespace Updater {

bool WriteWhole(QFile& out, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 done = out.write(data, size);
        if (done <= 0)
            return false;
        data += done;
        size -= done;
    }
    return true;
}

} // namespace Updater
