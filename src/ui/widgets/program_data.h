#pragma once
// The files the program ships with: four sounds, the help file and the
// pictures, compiled into the program under ":/". An install also puts the help
// file and the sounds into its data directory, and those copies come first.

#include <QPixmap>
#include <QString>

namespace orlavin::widgets {

// The data directory of an install, found from the directory that holds the
// program, so an install to any prefix finds its data without a rebuild.
QString installedDataDirectory(const QString& programDirectory);

// A shipped file by its path under the data directory, such as
// "sounds/vkstart.wav": the installed copy when there is one, else the
// program's own.
QString programDataFile(const QString& relativePath, const QString& programDirectory);

// Copies each sound that the settings directory lacks from the program's data,
// so a new user hears them and may replace them with their own. A copy that
// fails is passed over: a missing sound is silence.
void installMissingSounds(const QString& settingsDirectory);

// The help file: "orlavin.hlp" in the current directory, else the shipped one.
QString helpFilePath(const QString& currentDirectory);

// One of the program's pictures by file name, such as "logo.png".
QPixmap programPicture(const QString& name);

}  // namespace orlavin::widgets
