#pragma once

// Inside the Twitch module: its state for writing, and its one road for requests.

#include "mainwindow/broadcast/Twitch.h"

#include <QByteArray>

namespace Twitch {

Account& Mutable();
void ResetSignInForTest();

// A blocking request of the module (Net::Request). Status 0 and no body, without sending, when the
// address may not carry a secret or another request of the module is still waiting.
QString Send(const QByteArray& method, const QString& url, const QByteArray& body,
    const QByteArray& authorization, int& status);

// URL-encoded for a form body.
QByteArray Enc(const QString& text);

} // namespace Twitch
