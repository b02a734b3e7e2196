/*
 * Ages the kept caption lines by one paint, or drops them when the context changes.
 */
#include "mainwindow/cardgrid/CardCaptions.h"

void CardCaptions::StartPaint(const Context& paint)
{
    previous = std::exchange(current, {});
    if (paint == context)
        return;
    context = paint;
    previous.clear();
}
