/*
 * Builds a dialog over a directory model and keeps its two lists in step with it. A user's pick
 * goes to the model first, and showDirectory then refills the drive list, the path label and the
 * tree from whatever the model holds, changed or not. The three buttons, Escape and the window's
 * close all end in finish, which stores a path and accepts, so chosenPath is set whichever way the
 * dialog closes.
 */
#include "ui/widgets/path_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include "ui/logic/path_fields.h"
#include "ui/widgets/fit_text.h"
#include "ui/widgets/focus_mark.h"
#include "ui/widgets/form_rows.h"

namespace orlavin::widgets {

PathDialog::PathDialog(platform::FileSystem& files, std::vector<std::string> drives,
                       const std::string& startDirectory, paths::PathStyle pathStyle,
                       std::string priorPath, const QString& field, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags),
      model_(files, std::move(drives), startDirectory, pathStyle),
      priorPath_(std::move(priorPath)),
      drive1_(new QComboBox(this)),
      openPath_(new PathLabel(this)),
      dir1_(new QTreeWidget(this)) {
    const ui::Form& form = ui::pathForm();
    setUpForm(this, form);
    setWindowTitle(QString::fromStdString(ui::pathDialogTitle(field.toStdString())));

    place(drive1_, ui::control(form, "Drive1"));
    // Rows follow the order of model_.drives(), so a row number in the list is also the index that
    // changeDrive takes and driveIndex gives.
    for (const std::string& drive : model_.drives()) {
        drive1_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon),
                         QString::fromStdString(drive));
    }
    // `activated` comes from the user only, so setting the drive from code runs nothing.
    connect(drive1_, &QComboBox::activated, this, &PathDialog::driveChosen);

    // In the gap between the two lists: the open directory, whole in its tooltip
    // when it must be shortened.
    place(openPath_, ui::control(form, "OpenPath"));
    // Without this, a directory name that looks like markup, such as "<b>", could be read as rich
    // text.
    openPath_->setTextFormat(Qt::PlainText);
    QFont small = openPath_->font();
    small.setPixelSize(9);
    openPath_->setFont(small);

    place(dir1_, ui::control(form, "Dir1"));
    dir1_->setHeaderHidden(true);
    dir1_->setRootIsDecorated(false);
    dir1_->setItemsExpandable(false);
    dir1_->setIndentation(12);
    dir1_->setExpandsOnDoubleClick(false);
    // The tree is always open from the root down: no branch arrows to fold it.
    dir1_->setStyleSheet("QTreeView::branch { image: none; border-image: none; }");
    connect(dir1_, &QTreeWidget::itemDoubleClicked, this, &PathDialog::entryOpened);
    // Enter opens the folder under the cursor, as a double click does, and
    // does not reach the default button.
    dir1_->installEventFilter(this);

    auto* trash = makeControl<QPushButton>(this, form, "Command2");
    fitCaption(trash);
    connect(trash, &QPushButton::clicked, this, [this] { finish(model_.trashThisEntry()); });

    auto* cancel = makeControl<QPushButton>(this, form, "Command3");
    fitCaption(cancel);
    connect(cancel, &QPushButton::clicked, this,
            [this] { finish(model_.cancelEntry(priorPath_)); });

    auto* set = makeControl<QPushButton>(this, form, "Command1");
    QFont bold = set->font();
    bold.setBold(true);
    set->setFont(bold);
    // Enter presses this button, except in the tree, where eventFilter takes the key while an
    // entry is current.
    set->setDefault(true);
    connect(set, &QPushButton::clicked, this, [this] { finish(model_.setThisPath()); });

    chainTabOrder(this, form);
    showDirectory();
    new FocusRing(this);
    dir1_->setFocus();
}

// Returning true swallows the key. With no current entry it goes on as usual and may reach the
// default button.
bool PathDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dir1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && dir1_->currentItem()) {
            entryOpened(dir1_->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PathDialog::showDirectory() {
    {
        // When changeDrive fails, the list already shows the refused drive; this puts the model's
        // drive back without emitting change signals.
        const QSignalBlocker blocker(drive1_);
        drive1_->setCurrentIndex(model_.driveIndex());
    }
    openPath_->setPath(model_.openDirectory(), model_.style());
    // Deletes every item, so an item pointer from before this call, such as the one entryOpened
    // was given, is dangling afterwards.
    dir1_->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    QTreeWidgetItem* current = nullptr;
    const auto& entries = model_.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const ui::DirectoryEntry& entry = entries[i];
        // Each entry on the open path becomes the parent of what follows. With A and B on the path
        // and then X and Y not, B sits under A, and X and Y are siblings under B. The path's
        // entries must therefore come first, from the root down.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(dir1_);
        item->setText(0, QString::fromStdString(entry.label));
        item->setToolTip(0, QString::fromStdString(entry.path));
        item->setIcon(0, entry.onOpenPath ? open : closed);
        // The index into model_.entries() ties the item to its entry; it holds until the next
        // refill.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        if (entry.onOpenPath) {
            parent = item;
            current = item;
        }
    }
    dir1_->expandAll();
    if (current) {
        dir1_->setCurrentItem(current);
        dir1_->scrollToItem(current);
    }
}

void PathDialog::driveChosen(int index) {
    if (!model_.changeDrive(index)) {
        // The drive cannot be read: the previous drive and directory stay.
        QApplication::beep();
    }
    showDirectory();
}

void PathDialog::entryOpened(QTreeWidgetItem* item) {
    if (!model_.openEntry(item->data(0, Qt::UserRole).toInt())) {
        QApplication::beep();
    }
    showDirectory();
}

// Sets finished_ before accept, so a reject or close event that comes later cannot replace the
// chosen path.
void PathDialog::finish(std::string path) {
    chosenPath_ = std::move(path);
    finished_ = true;
    accept();
}

// QDialog::reject is not called: cancelling also ends as accepted, and only the path tells the
// caller what was chosen.
void PathDialog::reject() {
    if (!finished_) {
        finish(model_.cancelEntry(priorPath_));
    }
}

void PathDialog::closeEvent(QCloseEvent* event) {
    reject();
    event->accept();
}

}  // namespace orlavin::widgets
