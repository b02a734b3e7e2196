#pragma once

// The record of how long each step of the start took, written once to "startup-times.txt" in the
// data folder when the splash closes.

#include <QString>
#include <QStringList>

class StartTimes {
public:
    // Notes a step at the moment given, in microseconds of the program's clock; nothing after Write.
    void MarkAt(const QString& label, double at);
    // Writes the record, once; a failure to write only loses the record.
    void Write();

private:
    QStringList lines;
    double first = 0;
    double last = 0;
    bool written = false;
};
