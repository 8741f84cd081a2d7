#pragma once

#include <QCheckBox>

#include "toolkit/CheckBox.h"

namespace toolkit::qt {

class QtCheckBox final : public QCheckBox, public CheckBox {
public:
    explicit QtCheckBox(QWidget* parent);

    CheckState value() const override;
    void setValue(CheckState value) override;

    // Where the style draws the caption, beside the box.
    QRect captionArea() const;
};

}  // namespace toolkit::qt
