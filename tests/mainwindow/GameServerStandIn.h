#pragma once

// The stand-in's game servers' test control (see tools/standin/GameServers.cpp).

#include "core/Net.h"
#include "support/StandIn.h"

#include <nlohmann/json.hpp>

// Posts one control and gives its answer; a refused or unreadable answer is a discarded value.
inline nlohmann::json GameServerControl(const StandIn& standIn, const nlohmann::json& op)
{
    int status = 0;
    const QByteArray reply = Net::SendSync("POST", standIn.Url(QStringLiteral("/__standin/gameserver")),
        QByteArray::fromStdString(op.dump()), "application/json", {}, 100, status);
    if (status != 200)
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(reply.toStdString(), nullptr, false);
}
