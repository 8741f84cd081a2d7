#pragma once

#include <QComboBox>

#include "toolkit/DriveList.h"

namespace toolkit::qt {

class QtDriveList final : public QComboBox, public DriveList {
public:
    explicit QtDriveList(QWidget* parent);

    std::string currentDrive() const override;

protected:
    // Drives come and go, so the list is read afresh each time it opens.
    void showPopup() override;

private:
    void fill(const std::string& selected);
};

}  // namespace toolkit::qt
