#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace toolkit {

// A window's controls by designer name, for the backends to hand out as the kind each was
// made. It does not own them.
template <typename Base>
class NamedControls {
public:
    explicit NamedControls(std::string_view window) : m_window(window) {}

    // A second control of the same name stays out of reach, as the first one answers to it.
    void add(std::string_view name, Base& control) {
        m_controls.emplace(std::string(name), &control);
    }

    // Asking for a name the table lacks, or for a control of another kind, is a programming
    // error and throws std::out_of_range.
    template <typename Control>
    Control& find(std::string_view name) const {
        const auto found = m_controls.find(name);
        auto* control = found == m_controls.end() ? nullptr : dynamic_cast<Control*>(found->second);
        if (control == nullptr) {
            throw std::out_of_range(m_window + " has no such control: " + std::string(name));
        }
        return *control;
    }

private:
    std::string m_window;
    std::map<std::string, Base*, std::less<>> m_controls;
};

}  // namespace toolkit
