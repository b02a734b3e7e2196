#pragma once

// What the fake FS-UAE programs recorded about their starts, read back by the tests.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

using Json = nlohmann::json;

// The records of the programs of one kind ("launcher", "core", "server") in the log folder, oldest
// first, once there are at least `count` of them or 10 s have passed.
inline std::vector<Json> FakeRecords(const QString& log, const QString& kind, size_t count = 1)
{
    const QStringList pattern{kind + QStringLiteral("-*.json")};
    QDeadlineTimer deadline(10000);
    QFileInfoList files;
    for (;;) {
        files = QDir(log).entryInfoList(pattern, QDir::Files, QDir::Time | QDir::Reversed);
        if (size_t(files.size()) >= count || deadline.hasExpired())
            break;
        QThread::msleep(20);
    }
    std::vector<Json> records;
    for (const QFileInfo& file : files) {
        QFile in(file.filePath());
        if (in.open(QIODevice::ReadOnly))
            records.push_back(Json::parse(in.readAll().toStdString(), nullptr, false));
    }
    return records;
}

// The one record of a kind; null when none came.
inline Json FakeRecord(const QString& log, const QString& kind)
{
    const std::vector<Json> records = FakeRecords(log, kind);
    return records.empty() ? Json() : records.back();
}

inline QStringList Texts(const Json& array)
{
    QStringList texts;
    if (array.is_array()) {
        for (const Json& item : array)
            texts.append(QString::fromStdString(item.get<std::string>()));
    }
    return texts;
}

inline QString Text(const Json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QStringLiteral("<null>");
}

// The bytes of a file; "<unreadable>" when it cannot be read.
inline QByteArray Bytes(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}
