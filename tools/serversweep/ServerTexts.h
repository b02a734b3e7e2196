#pragma once

// Game-server configurations drawn at random from the allow-list's rows: each key and value made from
// the row's own pattern, words, bounds or kind, beside an Amiga model. The same seed draws the same texts.

#include <QRandomGenerator>
#include <QString>

class ServerTexts {
public:
    explicit ServerTexts(quint32 seed);

    // A configuration of up to `most` settings.
    QString Next(int most);

private:
    QString Setting();
    QString Sampled(const QString& pattern);
    QString Sampled(const QString& pattern, qsizetype& at);
    QString Atom(const QString& pattern, qsizetype& at);
    QString Pick(const QStringList& from);

    QRandomGenerator random;
};
