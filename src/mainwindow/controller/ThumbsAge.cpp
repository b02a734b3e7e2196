/*
 * Gives the age of the thumbnail cache in whole days, dropping any fraction.
 */
#include "app/App.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/thumbs/ThumbCache.h"

int MainController::ThumbsAgeDays()
{
    LAST_STEP("MainController.ThumbsAgeDays");
    return int(ThumbCache::AgeDays());
}
