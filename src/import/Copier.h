#pragma once

// Copies one item of the older installation into this one under the chosen mode, noting everything
// in the report. Runs on the import worker.

#include "import/CustomMerge.h"
#include "import/Report.h"
#include "import/Shared.h"
#include "import/Sizes.h"

#include <functional>

namespace Import {

class Copier {
public:
    // `ask` puts a conflict question to the user (Shared::AskWhat with the worker's message).
    Copier(const Tree& older, Mode mode, Shared& shared, Report& report, Budget& budget,
        std::function<QString(const QString&, const QString&)> ask);

    // The content of the source folder into the target folder, to kMaxDepth levels. True when every
    // entry was copied, kept or identical (refused entries aside); a vanished source copies nothing.
    bool CopyChildren(const Item& source, const QString& target, int depth, Chain chain = {});

    // One file onto the target file as the mode says. True when copied, kept or identical.
    bool CopyFile(const Item& source, const QString& target);

private:
    bool Keep(const QString& shown);

    const Tree& older;
    Mode mode;
    Shared& shared;
    Report& report;
    Budget& budget;
    std::function<QString(const QString&, const QString&)> ask;
};

} // namespace Import
