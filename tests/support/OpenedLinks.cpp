/*
 * Routes http and https links from QDesktopServices to this object for its lifetime. The handler
 * is called by name, so Open must stay an invokable slot.
 */
#include "support/OpenedLinks.h"

#include <QDesktopServices>

namespace {

const char* const kSchemes[] = {"http", "https"};

} // namespace

OpenedLinks::OpenedLinks()
{
    for (const char* scheme : kSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
}

OpenedLinks::~OpenedLinks()
{
    for (const char* scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void OpenedLinks::Open(const QUrl& url)
{
    opened.append(url.toString());
}
