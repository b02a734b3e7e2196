#include "core/Net.h"

#include "core/NetTimings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace Net {

namespace {

// The kept objects live with the application object, so that none outlives it.
class KeptList : public QObject {
public:
    explicit KeptList(QObject* parent)
        : QObject(parent)
    {
        release.setSingleShot(true);
        connect(&release, &QTimer::timeout, this, &ReleaseKept);
    }

    QList<std::shared_ptr<QObject>> objects;
    QTimer release;
};

KeptList* Kept()
{
    static QPointer<KeptList> kept;
    if (!kept && QCoreApplication::instance())
        kept = new KeptList(QCoreApplication::instance());
    return kept;
}

} // namespace

void KeepAlive(std::shared_ptr<QObject> object)
{
    KeptList* kept = Kept();
    if (!object || !kept)
        return;
    kept->objects.append(std::move(object));
    if (kept->objects.size() == 1)
        kept->release.start(Timing().keepAliveMs);
}

void ReleaseKept()
{
    KeptList* kept = Kept();
    if (!kept)
        return;
    kept->release.stop();
    // Taken out first: an object that goes may keep another one as it goes.
    const QList<std::shared_ptr<QObject>> going = std::exchange(kept->objects, {});
}

} // namespace Net
