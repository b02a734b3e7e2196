/*
 * Builds a Catalog by hand: the constructor registers six attributes, then games are added and
 * given values. Values are stored under an attribute's id, so its key must be registered first.
 * The catalogue and the caller share each game object, so a test can change a returned game later
 * and the catalogue sees it.
 */
#pragma once

// A catalogue made in memory for the result-list tests: attributes by key and games with their values,
// without a database.

#include "catalogue/Catalog.h"

#include <QSharedPointer>
#include <QStringList>

// The games' names in order.
inline QStringList Names(const QList<CatGamePtr>& games)
{
    QStringList names;
    for (const CatGamePtr& game : games)
        names.append(game->Name);
    return names;
}

class ResultsTestCatalog {
public:
    ResultsTestCatalog()
    {
        cat.reset(new Catalog);
        for (const char* key : {"players_max", "hotseat", "year", "adult", "format", "similar"})
            AddAttribute(QString::fromLatin1(key));
    }

    // The key must be a registered one, because the attribute found is used at once.
    qint64 AttributeId(const QString& key) const { return cat->Attr(key)->ID; }

    // A configuration of a title; the sort name is the title's name, else the configuration's.
    CatGamePtr Game(qint64 configId, qint64 titleId, const QString& name, const QString& title = {},
        const QString& folder = QStringLiteral("single-player/"))
    {
        auto game = CatGamePtr::create();
        game->ConfigID = configId;
        game->TitleID = titleId;
        game->Name = name;
        game->TitleName = title;
        game->SortName = title.isEmpty() ? name : title;
        game->Folder = folder;
        // Lower case, name before title: "Skyrace (WHD)" of "Skyrace" becomes "skyrace (whd)
        // skyrace".
        game->SearchText = (name + QLatin1Char(' ') + title).toLower();
        cat->Games.append(game);
        return game;
    }

    // Appends, so a second call with the same key adds a value and does not replace the first.
    // Returning the catalogue lets calls be chained.
    ResultsTestCatalog& Value(const CatGamePtr& game, const QString& key, qint64 value)
    {
        game->Entry(AttributeId(key)).Ints.append(value);
        return *this;
    }

    // The option number is stored as given; AddOption need not have been called for it.
    ResultsTestCatalog& Option(const CatGamePtr& game, const QString& key, qint64 option)
    {
        game->Entry(AttributeId(key)).Opts.append(option);
        return *this;
    }

    // An option attribute's option with its label.
    void AddOption(const QString& key, qint64 optionId, const QString& label)
    {
        auto option = CatOptionPtr::create();
        option->ID = optionId;
        option->AttrID = AttributeId(key);
        option->Label = label;
        // The same option object is entered in the index by id and in its attribute's list, so
        // both show later changes.
        cat->OptByID.insert(optionId, option);
        cat->AttrByKey.value(key)->Options.append(option);
    }

    QSharedPointer<Catalog> cat;

private:
    void AddAttribute(const QString& key)
    {
        auto attribute = CatAttributePtr::create();
        // Ids start at 1 and follow the constructor's list, so "players_max" is 1 and "similar" is
        // 6.
        attribute->ID = ++nextId;
        attribute->Key = key;
        attribute->Label = key;
        attribute->ValueType = key == QLatin1StringView("format") || key == QLatin1StringView("similar")
            ? QStringLiteral("option")
            : QStringLiteral("int");
        cat->AttrList.append(attribute);
        cat->AttrByID.insert(attribute->ID, attribute);
        cat->AttrByKey.insert(key, attribute);
    }

    qint64 nextId = 0;
};
