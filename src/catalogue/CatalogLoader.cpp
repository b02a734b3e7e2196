#include "catalogue/CatalogLoader.h"

#include <SQLiteCpp/Database.h>

#include <QFile>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace {

QString ClassName(const std::type_info& type)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && readable ? readable : type.name());
    std::free(readable);
    return name;
}

QString FailureText(const std::exception& failure)
{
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

} // namespace

CatalogLoadResult LoadCatalogFrom(SQLite::Database& db)
{
    return Attempt([&db](Catalog& catalog) { catalog.Load(db); });
}

CatalogLoadResult LoadCatalogFile(const QString& file)
{
    return Attempt([&file](Catalog& catalog) {
        SQLite::Database db(QFile::encodeName(file).toStdString(), SQLite::OPEN_READONLY);
        catalog.Load(db);
    });
}
