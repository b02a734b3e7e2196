#pragma once

// The social actions (all but the polls) the stand-in was sent, each as its fields "name=value" in
// the order they were sent.

#include "support/StandIn.h"

#include <QList>
#include <QStringList>

inline QList<QStringList> SocialActionsSent(const StandIn& standIn)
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
