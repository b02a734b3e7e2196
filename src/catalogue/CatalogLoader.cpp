/*
 * Reads a catalogue out of an SQLite database and turns failures into text for the caller. Both
 * load functions run through Bounded, which arms the stop, and then Attempt, which runs the read
 * and catches what it throws. The file check opens its connection the same way but looks at the
 * schema alone, under a shorter limit. Connections opened here are read-only and last no longer
 * than the call.
 */
#include "catalogue/CatalogLoader.h"

#include "catalogue/CatalogSchema.h"
#include "catalogue/SqlStop.h"
#include "core/LocalDB.h"

#include <SQLiteCpp/Database.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

// Reading the schema takes a moment even for a large file.
constexpr int kSchemaLimitMs = 5'000;

QString ClassName(const std::type_info& type)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && readable ? readable : type.name());
    // The demangler's buffer comes from malloc, so it goes back through free, and only after
    // QString has copied the text. A failed call leaves null, which free accepts.
    std::free(readable);
    return name;
}

QString FailureText(const std::exception& failure)
{
    // typeid looks through the reference to the class really thrown, so a std::out_of_range is
    // named as such and not as std::exception.
    QString text = ClassName(typeid(failure));
    const QString message = QString::fromUtf8(failure.what());
    if (!message.isEmpty())
        text += QStringLiteral(": ") + message;
    return text;
}

template <typename Read> CatalogLoadResult Attempt(Read&& read)
{
    CatalogLoadResult result;
    auto catalog = QSharedPointer<Catalog>::create();
    try {
        read(*catalog);
        // Set only once the read has returned, so a throw halfway leaves Cat null while the timing
        // marks are still copied below.
        result.Cat = catalog;
    } catch (const SQLite::Exception& failure) {
        result.Error = QString::fromUtf8(failure.what());
    } catch (const std::exception& failure) {
        result.Error = FailureText(failure);
    }
    result.Timings = catalog->Timings;
    result.TimingAt = catalog->TimingAt;
    return result;
}

// The load under the stop's bounds; a load they ended says why in place of SQLite's "interrupted".
CatalogLoadResult Bounded(SQLite::Database& db, const CatalogLoadStop& stop)
{
    const SqlStop bound(db.getHandle(), stop.limitMs, stop.requested);
    CatalogLoadResult result = Attempt([&db](Catalog& catalog) { catalog.Load(db); });
    // A finished catalogue is kept even if the stop fired as well.
    if (result.Cat || bound.Fired() == SqlStop::Reason::None)
        return result;
    result.Stopped = bound.Fired() == SqlStop::Reason::Request;
    result.Error = result.Stopped
        ? QStringLiteral("the load was stopped")
        : QStringLiteral("reading took longer than %1 s").arg(stop.limitMs / 1000.0);
    return result;
}

} // namespace

CatalogLoadResult LoadCatalogFrom(SQLite::Database& db, const CatalogLoadStop& stop)
{
    return Bounded(db, stop);
}

CatalogLoadResult LoadCatalogFile(const QString& file, const CatalogLoadStop& stop)
{
    std::unique_ptr<SQLite::Database> db;
    try {
        db = LocalDB::OpenDatabase(file, SQLite::OPEN_READONLY);
    } catch (const SQLite::Exception& failure) {
        CatalogLoadResult failed;
        failed.Error = QString::fromUtf8(failure.what());
        return failed;
    }
    return Bounded(*db, stop);
}

QString CatalogFileProblem(const QString& file)
{
    try {
        const auto db = LocalDB::OpenDatabase(file, SQLite::OPEN_READONLY);
        // Declared after db, so the stop is released while the connection it works on is still
        // open.
        const SqlStop bound(db->getHandle(), kSchemaLimitMs);
        CheckCatalogSchema(db->getHandle());
        return {};
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    }
}
