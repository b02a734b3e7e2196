#pragma once

// Records the addresses the desktop would open in a browser, while it stands.

#include <QObject>
#include <QStringList>
#include <QUrl>

class OpenedLinks : public QObject {
    Q_OBJECT
public:
    OpenedLinks();
    ~OpenedLinks() override;

    QStringList opened;

public slots:
    void Open(const QUrl& url);
};
