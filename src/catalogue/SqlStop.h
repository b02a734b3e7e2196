#pragma once

// Bounds the statements run on one connection while it lives: a statement ends with SQLite's
// "interrupted" failure once the time is up or a stop is asked for. It works through the
// connection's progress handler (a connection has one), which it takes for its life.
//
// The stop request is asked from the thread that runs the statements; it must be safe there.

#include <QDeadlineTimer>

#include <functional>

struct sqlite3;

class SqlStop {
public:
    enum class Reason { None, Time, Request };

    SqlStop(sqlite3* db, int limitMs, std::function<bool()> requested = {});
    ~SqlStop();
    SqlStop(const SqlStop&) = delete;
    SqlStop& operator=(const SqlStop&) = delete;

    // Why a statement was ended; None while none was.
    Reason Fired() const { return fired; }

private:
    static int Check(void* self);

    sqlite3* db;
    QDeadlineTimer deadline;
    std::function<bool()> requested;
    Reason fired = Reason::None;
};
