#pragma once

#include <QLineEdit>

#include <optional>

#include "toolkit/TextBox.h"

namespace toolkit::qt {

class QtTextBox final : public QLineEdit, public TextBox {
public:
    explicit QtTextBox(QWidget* parent);

    std::string text() const override;
    void setText(std::string_view text) override;
    void selectAll() override;

private:
    // What code put in, kept byte for byte until anything else changes it, since a path need not
    // be valid UTF-8.
    std::optional<std::string> m_bytes;
    bool m_settingText = false;
};

}  // namespace toolkit::qt
