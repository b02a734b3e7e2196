#include "catalogue/Catalog.h"

#include "catalogue/CatalogDefaults.h"
#include "catalogue/CatalogIndex.h"
#include "catalogue/CatalogText.h"

#include <algorithm>
#include <cmath>

#include <QSet>

namespace {

// The numbers of the steps setting from 2 on, whole, each once in the order first named. A loaded
// catalogue's setting does not change while count passes ask for it attribute by attribute, so the last
// text read is kept, known by sharing its data.
const QList<qint64>& StepNumbers(const QString& setting)
{
    thread_local QString readFrom;
    thread_local QList<qint64> numbers;
    if (!setting.isNull() && setting.isSharedWith(readFrom))
        return numbers;
    numbers.clear();
    QSet<qint64> named;
    for (const QStringView piece : QStringView(setting).tokenize(QLatin1Char(','))) {
        const double number = std::trunc(CatalogText::LeadingNumber(piece));
        // Beyond any 64-bit value, so beyond every attribute's largest.
        if (number < 2 || number >= 9.2e18 || named.contains(qint64(number)))
            continue;
        named.insert(qint64(number));
        numbers.append(qint64(number));
    }
    readFrom = setting;
    return numbers;
}

} // namespace

bool Catalog::IsYearLike(qint64 attributeId)
{
    const auto cached = YearLike.constFind(attributeId);
    if (cached != YearLike.cend())
        return cached.value();
    bool yearLike = false;
    if (const CatAttributePtr attribute = AttrByID.value(attributeId)) {
        if (CatalogText::Is(attribute->Key, "year")) {
            yearLike = true;
        } else {
            const QList<qint64> values = DistinctInts(*attribute);
            yearLike = !values.isEmpty() && values.first() > 1000;
        }
    }
    YearLike.insert(attributeId, yearLike);
    return yearLike;
}

QList<qint64> Catalog::DistinctInts(const CatAttribute& attribute) const
{
    QList<qint64> distinct;
    if (!attribute.IsOfType(QLatin1StringView("int")))
        return distinct;
    // The index numbers each value that occurs once.
    for (const qint64 value : Index().ColumnFor(attribute.ID).slotInt) {
        if (value >= 2)
            distinct.append(value);
    }
    std::sort(distinct.begin(), distinct.end());
    return distinct;
}

QList<qint64> Catalog::YearRows(const CatAttribute& attribute, qint64& laterFrom) const
{
    laterFrom = 0;
    QList<qint64> years;
    for (const qint64 value : DistinctInts(attribute)) {
        if (value >= 2000)
            laterFrom = 2000;
        else if (value > 1000)
            years.append(value);
    }
    return years;
}

QList<qint64> Catalog::Steps(const CatAttribute& attribute) const
{
    const QList<qint64> values = DistinctInts(attribute);
    if (values.isEmpty())
        return {};
    const qint64 largest = values.last();
    QList<qint64> steps;
    for (const qint64 step :
        StepNumbers(Setting(QStringLiteral("filter_steps"), CatalogDefaults::kFilterSteps))) {
        if (step <= largest)
            steps.append(step);
    }
    return steps;
}
