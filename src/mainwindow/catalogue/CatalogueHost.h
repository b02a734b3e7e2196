#pragma once

// What the catalogue load and the update check ask of the window around them.

#include <QString>

class CatalogueHost {
public:
    virtual ~CatalogueHost() = default;

    // The window shows a catalogue.
    virtual bool HasCatalogue() const = 0;
    // A game, a lobby, the local area or an update is under way: a check of its own accord waits.
    virtual bool CheckMustWait() const = 0;
    // Keeps the view state of the page shown before a downloaded catalogue takes the shown one's place.
    virtual void KeepViewState() = 0;
    // The splash's step.
    virtual void SplashStep(double fraction, const QString& caption) = 0;
    // Marks of the start-up times: now, or at a moment of the microsecond clock.
    virtual void StartMark(const QString& label) = 0;
    virtual void StartMarkAt(const QString& label, double at) = 0;
};
