#pragma once

#include <QString>

// The scenes of the storyboard "Main", each named once: the game registers
// them, and the screens present one another by these names.
namespace Scenes {

inline const QString title = QStringLiteral("title");
inline const QString settings = QStringLiteral("settings");
inline const QString story = QStringLiteral("storyScreen");
inline const QString levelSelect = QStringLiteral("levelselect");

} // namespace Scenes
