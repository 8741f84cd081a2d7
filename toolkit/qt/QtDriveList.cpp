/*
 * Lists the applications place and the mounted drives, each row carrying as item data the name
 * that currentDrive() returns. The list is filled at construction for the current folder's drive,
 * and again before each popup with the choice kept. Only a choice by the user reaches onChange,
 * because activated is not emitted for changes made in code.
 */
#include "toolkit/qt/QtDriveList.h"

#include "toolkit/ApplicationsPlace.h"
#include "toolkit/qt/QtConversions.h"
#include "toolkit/qt/QtDrives.h"

namespace toolkit::qt {

QtDriveList::QtDriveList(QWidget* parent) : QComboBox(parent) {
    fill(QtDrives::driveOf(QtDrives::currentFolder()));
    connect(this, &QComboBox::activated, this, [this] {
        if (onChange) {
            onChange();
        }
    });
}

std::string QtDriveList::currentDrive() const { return currentData().toByteArray().toStdString(); }

void QtDriveList::showPopup() {
    fill(currentDrive());
    QComboBox::showPopup();
}

void QtDriveList::fill(const std::string& selected) {
    // Clearing and refilling move the current index, which would otherwise be signalled as
    // changes.
    const QSignalBlocker quiet(this);
    clear();
    const QString applications = QtConversions::toQString(ApplicationsPlace::name);
    addItem(applications, applications.toUtf8());
    if (ApplicationsPlace::is(selected)) {
        setCurrentIndex(0);
    }
    for (const QtDrives::Drive& drive : QtDrives::mounted()) {
        QString text = QtConversions::toQString(drive.root);
        if (!drive.label.empty()) {
            text +=
                QStringLiteral(" [") + QtConversions::toQString(drive.label) + QStringLiteral("]");
        }
        // A root "/mnt/data" labelled "Data" shows as "/mnt/data [Data]", while its item data
        // stays "/mnt/data".
        addItem(text, QByteArray::fromStdString(drive.root));
        if (drive.root == selected) {
            setCurrentIndex(count() - 1);
        }
    }
}

}  // namespace toolkit::qt
