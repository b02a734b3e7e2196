#include "catalogue/SqlStop.h"

#include <sqlite3.h>

namespace {

// How many of SQLite's virtual machine steps run between two checks: a check costs a clock reading.
constexpr int kStepsPerCheck = 1000;

} // namespace

SqlStop::SqlStop(sqlite3* handle, int limitMs, std::function<bool()> stopRequested)
    : db(handle)
    , deadline(limitMs)
    , requested(std::move(stopRequested))
{
    sqlite3_progress_handler(db, kStepsPerCheck, &SqlStop::Check, this);
}

SqlStop::~SqlStop()
{
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
}

int SqlStop::Check(void* self)
{
    auto* stop = static_cast<SqlStop*>(self);
    if (stop->requested && stop->requested())
        stop->fired = Reason::Request;
    else if (stop->deadline.hasExpired())
        stop->fired = Reason::Time;
    return stop->fired == Reason::None ? 0 : 1;
}
