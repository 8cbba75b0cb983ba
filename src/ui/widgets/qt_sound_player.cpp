/*
 * Plays a sound file through one effect per path, made on first use and then reused, once the file
 * is seen to exist.
 */
#include "ui/widgets/qt_sound_player.h"

#include <QFileInfo>
#include <QUrl>

namespace orlavin::widgets {

void QtSoundPlayer::play(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile()) {
        return;
    }
    std::unique_ptr<QSoundEffect>& effect = effects_[path];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(file));
    }
    effect->play();
}

}  // namespace orlavin::widgets
