#pragma once

// Which score and save files a game declares: those its configuration text at hand names, else
// those of the catalogue game the name belongs to.

#include <QString>
#include <QStringList>

#include <functional>

class Catalog;
class CatGame;

// The entries of `text`; when it declares none, those of the catalogue game whose file name is the
// name with ".fs-uae" (or, failing that, whose file name without ".fs-uae" is the name), with its
// configuration text from `configText` (empty when it cannot be had). Letter case is ignored.
QStringList ScoreEntriesFor(const QString& name, const QString& text, const Catalog* catalog,
    const std::function<QString(const CatGame&)>& configText);
