// The catalogue as downloaded from the maker's service: a database file that may be damaged anywhere.
// The input either is a whole file, or (first byte odd) patches the small catalogue made by code:
// records of a three-byte offset and the byte to put there. Whatever loads can be shown and filtered.

#include "FuzzTarget.h"

#include "catalogue/Catalog.h"
#include "catalogue/CatalogLoader.h"

#include "support/CatalogueFixture.h"
#include "support/FsuaeFolder.h"

#include <QFile>

namespace {

const QByteArray& SmallFile()
{
    static const QByteArray bytes = [] {
        const QString file = Fuzz::Folder().File(QStringLiteral("small.sqlite"));
        SmallCatalogue().Write(file);
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    return bytes;
}

QByteArray Patched(const QByteArray& patches)
{
    QByteArray file = SmallFile();
    if (file.isEmpty())
        return file;
    for (qsizetype at = 0; at + 4 <= patches.size(); at += 4) {
        const auto byte = [&](qsizetype i) { return qsizetype(static_cast<unsigned char>(patches[at + i])); };
        file[(byte(0) << 16 | byte(1) << 8 | byte(2)) % file.size()] = patches[at + 3];
    }
    return file;
}

void Use(Catalog& cat)
{
    FUZZ_CHECK(!cat.States.isNull());
    for (const CatGamePtr& game : cat.Games) {
        FUZZ_CHECK(!game.isNull());
        const qint64 pictures = cat.PictureCountFor(*game);
        FUZZ_CHECK(pictures >= 1 && pictures <= 30);
        cat.FactsText(*game);
        cat.ShortFacts(*game);
        cat.ImageUrls(*game, QStringLiteral("_1"), QString());
    }
    for (const CatAttributePtr& attribute : cat.AttrList) {
        cat.CountsFor(*attribute);
        cat.Steps(*attribute);
    }
    const QList<CatGamePtr> all = cat.Filtered();
    FUZZ_CHECK(all.size() <= cat.Games.size());
    for (const CatPresetPtr& preset : cat.Presets) {
        cat.ApplyPreset(preset.data());
        FUZZ_CHECK(cat.Filtered().size() <= all.size());
    }
    cat.ApplyPreset(nullptr);
    cat.SetQuery(QStringLiteral("the"));
    FUZZ_CHECK(cat.Filtered().size() <= all.size());
}

} // namespace

PELLOQUIN_FUZZ_TARGET(catalogue)
{
    const bool patch = !data.isEmpty() && (static_cast<unsigned char>(data[0]) & 1);
    const QByteArray content = patch ? Patched(data.mid(1)) : data.mid(1);
    const QString file = Fuzz::Folder().File(QStringLiteral("catalogue.sqlite"));
    QFile::remove(file);
    Fuzz::Folder().Write(QStringLiteral("catalogue.sqlite"), content);
    if (!CatalogFileProblem(file).isEmpty())
        return;
    CatalogLoadStop stop;
    stop.limitMs = 5'000;
    const CatalogLoadResult result = LoadCatalogFile(file, stop);
    FUZZ_CHECK(result.Cat.isNull() != result.Error.isEmpty());
    if (result.Cat)
        Use(*result.Cat);
}
