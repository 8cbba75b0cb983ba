#pragma once
// The files the program ships with: four sounds, the help file and the
// pictures, compiled into the program under ":/".

#include <QPixmap>
#include <QString>

namespace orlavin::widgets {

// Copies each sound that the settings directory lacks from the program's data,
// so a new user hears them and may replace them with their own. A copy that
// fails is passed over: a missing sound is silence.
void installMissingSounds(const QString& settingsDirectory);

// The help file: "orlavin.hlp" in the current directory, else the program's own.
QString helpFilePath(const QString& currentDirectory);

// One of the program's pictures by file name, such as "logo.png".
QPixmap programPicture(const QString& name);

}  // namespace orlavin::widgets
