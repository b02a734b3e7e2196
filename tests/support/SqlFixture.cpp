/*
 * Builds the database afresh: the old file is removed first, as OPEN_CREATE would keep its tables,
 * and an exception becomes a test failure and false.
 */
#include "support/SqlFixture.h"

#include <QFile>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

bool MakeDatabase(const QString& file, const QString& sql)
{
    QFile::remove(file);
    try {
        SQLite::Database db(
            QFile::encodeName(file).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(sql.toStdString());
        return true;
    } catch (const std::exception& failure) {
        ADD_FAILURE() << "fixture database: " << failure.what();
        return false;
    }
}
