#include "catalogue/Catalog.h"

#include "catalogue/CatalogDefaults.h"
#include "catalogue/CatalogIndex.h"
#include "catalogue/CatalogText.h"

#include <algorithm>
#include <cmath>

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
    const QString setting = Setting(QStringLiteral("filter_steps"), CatalogDefaults::kFilterSteps);
    QList<qint64> steps;
    for (const QStringView piece : QStringView(setting).split(QLatin1Char(','))) {
        const double number = std::trunc(CatalogText::LeadingNumber(piece));
        if (number >= 2 && number <= double(largest))
            steps.append(qint64(number));
    }
    return steps;
}
