#pragma once

// A list of 64-bit integers that keeps one element in place and more on the heap: nearly every
// attribute of a game holds a single option or number, so a game's values need no allocation each.

#include <QList>

#include <initializer_list>

class CatIntList {
public:
    CatIntList() = default;
    CatIntList(std::initializer_list<qint64> values);
    CatIntList(const CatIntList& other);
    CatIntList(CatIntList&& other) noexcept;
    CatIntList& operator=(const CatIntList& other);
    CatIntList& operator=(CatIntList&& other) noexcept;
    ~CatIntList();

    qsizetype size() const { return count; }
    bool isEmpty() const { return count == 0; }
    const qint64* data() const { return capacity > 1 ? heap : &single; }
    const qint64* begin() const { return data(); }
    const qint64* end() const { return data() + count; }
    qint64 at(qsizetype index) const { return data()[index]; }
    qint64 operator[](qsizetype index) const { return data()[index]; }
    bool contains(qint64 value) const;

    void append(qint64 value);
    void append(const CatIntList& other);
    void clear();

    QList<qint64> toList() const { return QList<qint64>(begin(), end()); }
    bool operator==(const CatIntList& other) const;

private:
    void Grow(qint32 atLeast);

    union {
        qint64 single = 0;
        qint64* heap;
    };
    qint32 count = 0;
    qint32 capacity = 1; // above 1: the elements are on the heap
};
