/*
 * Finds the program's data files, preferring an installed copy on disk to the one compiled in, and
 * fills the settings directory with the sounds it lacks.
 */
#include "ui/widgets/program_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/program_paths.h"

namespace orlavin::widgets {

QString installedDataDirectory(const QString& programDirectory) {
    // cleanPath folds any ".." steps, so the result is a plain path.
    return QDir::cleanPath(programDirectory + "/" ORLAVIN_DATA_FROM_BIN);
}

QString programDataFile(const QString& relativePath, const QString& programDirectory) {
    const QString installed = QDir(installedDataDirectory(programDirectory)).filePath(relativePath);
    // The compiled-in path is returned unchecked; a name found in neither place shows up only when
    // the file is opened.
    return QFileInfo(installed).isFile() ? installed : ":/" + relativePath;
}

void installMissingSounds(const QString& settingsDirectory) {
    // On a first run the folder is made here, ahead of start-up, so the start
    // sound can already play.
    if (settingsDirectory.isEmpty() || !QDir().mkpath(settingsDirectory)) {
        return;
    }
    for (settings::Sound which : settings::kSounds) {
        const std::string_view sound = settings::soundFileName(which);
        // The size is passed because a string_view need not end in a null character.
        const QString name = QString::fromUtf8(sound.data(), static_cast<qsizetype>(sound.size()));
        const QString target = QDir(settingsDirectory).filePath(name);
        // Whatever already has this name stays, so a user's own sound survives each later start.
        if (QFileInfo::exists(target)) {
            continue;
        }
        if (QFile::copy(programDataFile("sounds/" + name, QCoreApplication::applicationDirPath()),
                        target)) {
            // A copy keeps the source's read-only mode; the user may want to replace it.
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
    }
}

QString helpFilePath(const QString& currentDirectory) {
    const QString local = QDir(currentDirectory).filePath("orlavin.hlp");
    return QFileInfo(local).isFile()
               ? local
               : programDataFile("orlavin.hlp", QCoreApplication::applicationDirPath());
}

QPixmap programPicture(const QString& name) {
    // Pictures come from the compiled-in data alone; an unknown name gives a null pixmap.
    return QPixmap(":/pictures/" + name);
}

}  // namespace orlavin::widgets
