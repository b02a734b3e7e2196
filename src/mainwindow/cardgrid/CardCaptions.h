#pragma once

// The caption lines of the cards painted last, as drawn (cut to the card's width): working out the
// names, facts and cuts of every card on every paint is a large part of a scroll's repaint, so a card
// keeps its lines while it stays on screen. Everything is let go when the shown list, the card width,
// the caption kind, the fonts or the resolution change; a new catalogue brings new games, which miss.

#include "catalogue/CatGame.h"

#include <QFont>
#include <QHash>
#include <QStringList>

class CardCaptions {
public:
    // What the lines of every card depend on besides its game.
    struct Context {
        const void* shown = nullptr; // the shown list's storage: a new list is a new filter or catalogue
        int width = 0;
        int kind = 0;
        int dpi = 0;
        QFont name;
        QFont facts;
        bool operator==(const Context&) const = default;
    };

    // A new paint begins: lines of the previous one are taken over if the context is the same, the
    // rest is let go at its end.
    void StartPaint(const Context& paint);
    // The game's lines, made by `make` when they are not kept.
    template <typename Make> QStringList For(const CatGamePtr& game, Make make)
    {
        Entry entry = previous.take(game.data());
        if (!entry.game) {
            entry.game = game;
            entry.lines = make();
        }
        current.insert(game.data(), entry);
        return entry.lines;
    }
    qsizetype Count() const { return current.size(); }

private:
    struct Entry {
        CatGamePtr game; // held so that its address is not reused while kept
        QStringList lines;
    };
    Context context;
    QHash<const CatGame*, Entry> current;
    QHash<const CatGame*, Entry> previous;
};
