/*
 * Reduces a text to at most its first three ASCII letters, digits or underscores and drops the
 * rest: "é-a b_9" gives "ab_".
 */
#include "mainwindow/MainController.h"

QString MainController::CleanTag(const QString& text)
{
    QString tag;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool allowed
            = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
        if (!allowed)
            continue;
        tag += c;
        if (tag.size() == 3)
            break;
    }
    return tag;
}
