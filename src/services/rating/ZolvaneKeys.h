#pragma once

#include <QString>

// The settings keys of the rating prompt, declared once: what it remembers,
// and the system version it assumes when the key is absent.
namespace ZolvaneKeys {

inline const QString firstUsed = QStringLiteral("ZolvaneFirstUsed");
inline const QString useCount = QStringLiteral("ZolvaneUseCount");
inline const QString eventCount = QStringLiteral("ZolvaneEventCount");
inline const QString lastReminded = QStringLiteral("ZolvaneLastReminded");
inline const QString lastVersionUsed = QStringLiteral("ZolvaneLastVersionUsed");
inline const QString declinedVersion = QStringLiteral("ZolvaneDeclinedVersion");
inline const QString ratedVersionChecked = QStringLiteral("ZolvaneRatedVersionChecked");
inline const QString appStoreID = QStringLiteral("ZolvaneAppStoreID");

// The system version that decides the form of the ratings page's address.
inline const QString systemVersion = QStringLiteral("ZolvaneSystemVersion");
inline const QString defaultSystemVersion = QStringLiteral("6.1");

} // namespace ZolvaneKeys
