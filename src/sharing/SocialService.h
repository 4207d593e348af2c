#pragma once

#include <QString>
#include <QUrl>

// The services the game posts to.
enum class SocialService { Facebook, Twitter };

// The service's name, as its sheet and the service choice show it.
QString serviceName(SocialService service);

// The service's public web page for sharing text with a link, every
// character of both encoded so that the page receives them as they are.
QUrl sharePageURL(SocialService service, const QString &text, const QUrl &link);
