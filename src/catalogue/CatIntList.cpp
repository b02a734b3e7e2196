/*
 * Manages the storage of a list whose single element and heap pointer share the same bytes.
 * `capacity` tells which of the two is in use: 1 means in place, more means an owned heap array,
 * so each change of storage must keep it in step.
 */
#include "catalogue/CatIntList.h"

#include <algorithm>
#include <cstring>

CatIntList::CatIntList(std::initializer_list<qint64> values)
{
    for (const qint64 value : values)
        append(value);
}

CatIntList::CatIntList(const CatIntList& other)
{
    append(other);
}

CatIntList::CatIntList(CatIntList&& other) noexcept
    : count(other.count)
    , capacity(other.capacity)
{
    if (capacity > 1)
        heap = other.heap;
    else
        single = other.single;
    // Back to an empty list in place, so the source's destructor does not free the array taken
    // over.
    other.count = 0;
    other.capacity = 1;
    other.single = 0;
}

CatIntList& CatIntList::operator=(const CatIntList& other)
{
    if (this != &other) {
        clear();
        append(other);
    }
    return *this;
}

CatIntList& CatIntList::operator=(CatIntList&& other) noexcept
{
    if (this != &other) {
        // Frees the old array, then builds anew in the same place; the self-test above keeps a
        // list from destroying its own source.
        this->~CatIntList();
        new (this) CatIntList(std::move(other));
    }
    return *this;
}

CatIntList::~CatIntList()
{
    if (capacity > 1)
        delete[] heap;
}

bool CatIntList::contains(qint64 value) const
{
    return std::find(begin(), end(), value) != end();
}

void CatIntList::Grow(qint32 atLeast)
{
    // One by one the capacity goes 1, 2, 4, 8; a bulk append of 5 to an empty list gets exactly 5.
    const qint32 grown = std::max(atLeast, capacity * 2);
    auto* moved = new qint64[grown];
    // Must come before `heap` is set, which would overwrite an element held in place.
    std::memcpy(moved, data(), sizeof(qint64) * count);
    if (capacity > 1)
        delete[] heap;
    heap = moved;
    capacity = grown;
}

void CatIntList::append(qint64 value)
{
    if (count == capacity)
        Grow(count + 1);
    (capacity > 1 ? heap : &single)[count++] = value;
}

void CatIntList::append(const CatIntList& other)
{
    if (&other == this) {
        const CatIntList copy(other);
        append(copy);
        return;
    }
    const qint32 total = count + other.count;
    if (total > capacity)
        Grow(total);
    std::memcpy((capacity > 1 ? heap : &single) + count, other.data(), sizeof(qint64) * other.count);
    count = total;
}

void CatIntList::clear()
{
    if (capacity > 1)
        delete[] heap;
    // Only after the delete, since this write replaces the pointer.
    single = 0;
    count = 0;
    capacity = 1;
}

bool CatIntList::operator==(const CatIntList& other) const
{
    return std::equal(begin(), end(), other.begin(), other.end());
}
