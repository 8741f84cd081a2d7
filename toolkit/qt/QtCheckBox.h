#pragma once

#include <QCheckBox>

#include "toolkit/CheckBox.h"

namespace toolkit::qt {

// A check box whose caption takes the size at which it fits beside the box (CaptionFit),
// fitted when it is first drawn, so that no font is loaded before the window first shows.
class QtCheckBox final : public QCheckBox, public CheckBox {
public:
    explicit QtCheckBox(QWidget* parent);

    CheckState value() const override;
    void setValue(CheckState value) override;

    // Where the style draws the caption, beside the box.
    QRect captionArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_fitted = false;
};

}  // namespace toolkit::qt
