#pragma once

#include "app/App.h"

#include <QStringList>

// The application object with the crash message recorded instead of shown.
class RecordingApp : public App {
public:
    using App::App;
    QStringList failureMessages;

protected:
    void ShowFailureMessage(const QString& message) override { failureMessages << message; }
};
