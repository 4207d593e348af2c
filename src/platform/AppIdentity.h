#pragma once

#include <QString>

// Who the game is to the store and to the player.
namespace AppIdentity {

inline const QString name = QStringLiteral("Quorrin");
inline const QString bundleID = QStringLiteral("com.quorrin.Quorrin");
inline const QString version = QStringLiteral(QUORRIN_VERSION);

} // namespace AppIdentity
