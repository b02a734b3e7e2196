#pragma once

// The social service's actions other than polls that the stand-in saw, each as its fields
// "name=value" in order.

#include "support/StandIn.h"

#include <QList>
#include <QStringList>

inline QList<QStringList> SocialActions(const StandIn& standIn)
{
    QList<QStringList> actions;
    for (const StandInRequest& request : standIn.Requests()) {
        if (request.path != QLatin1String("/api/social.php"))
            continue;
        QStringList fields;
        for (const auto& [name, value] : request.Packed())
            fields.append(name + QLatin1Char('=') + value);
        if (fields.value(0) != QLatin1String("action=poll"))
            actions.append(fields);
    }
    return actions;
}
