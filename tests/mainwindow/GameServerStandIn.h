#pragma once

// The stand-in's game servers' test control (see tools/standin/GameServers.cpp).

#include "core/Net.h"
#include "core/NetTimings.h"
#include "support/StandIn.h"

#include <nlohmann/json.hpp>

// The seconds of the program's timing that last 100 s, however short a test made them: the guard of a
// test's own control request, which a busy machine may answer slowly.
inline int ControlSeconds()
{
    return 100 * 1000 / Net::Timing().msPerSecond;
}

// Posts one control to the stand-in's part `what` ("gameserver", "states") and gives its answer; a
// refused or unreadable answer is a discarded value.
inline nlohmann::json StandInControl(const StandIn& standIn, const QString& what, const nlohmann::json& op)
{
    int status = 0;
    const QByteArray reply = Net::SendSync("POST", standIn.Url(QStringLiteral("/__standin/") + what),
        QByteArray::fromStdString(op.dump()), "application/json", {}, ControlSeconds(), status);
    if (status != 200)
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(reply.toStdString(), nullptr, false);
}

inline nlohmann::json GameServerControl(const StandIn& standIn, const nlohmann::json& op)
{
    return StandInControl(standIn, QStringLiteral("gameserver"), op);
}
