#pragma once

// Numbers shown to the user: whole numbers with their thousands grouped ("#,##0").

#include <QString>

QString GroupedNumber(qint64 value);

// "1 game" or the number and " games"; likewise for configurations.
QString GamesText(qsizetype count);
QString ConfigurationsText(qsizetype count);
