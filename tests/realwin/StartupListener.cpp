// startup-listener [SECONDS]
//
// Watches the root windows of $DISPLAY for startup-notification messages, the client
// messages _NET_STARTUP_INFO_BEGIN and _NET_STARTUP_INFO, puts each sender's pieces
// together, and prints every complete message on a line of its own as soon as it is whole:
//
//   listening                                   once it watches, before any message
//   new: ID=... NAME="A B" SCREEN=0 BIN=...     ID first, then NAME, then the rest as sent
//   remove: ID=...
//
// A value stands bare unless it is empty or holds a blank, a quote or a backslash; then it
// is quoted as the protocol quotes it. It runs until it is killed, or for SECONDS.
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Longer than any real message by far; a sender that never ends its message is cut off.
constexpr std::size_t longestMessage = 65536;

struct DisplayClose {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

struct Message {
    std::string type;
    std::vector<std::pair<std::string, std::string>> values;
};

// "TYPE: KEY=VALUE ...", values quoted with " and escaped with \ as the protocol does.
std::optional<Message> parse(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    Message message{std::string(text.substr(0, colon)), {}};
    std::size_t i = colon + 1;
    while (true) {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        if (i == text.size()) {
            return message;
        }
        const std::size_t equals = text.find('=', i);
        if (equals == std::string_view::npos || equals == i) {
            return std::nullopt;
        }
        std::string key(text.substr(i, equals - i));
        std::string value;
        bool quoted = false;
        for (i = equals + 1; i < text.size() && (quoted || text[i] != ' '); ++i) {
            if (text[i] == '"') {
                quoted = !quoted;
            } else if (text[i] == '\\' && i + 1 < text.size()) {
                value.push_back(text[++i]);
            } else {
                value.push_back(text[i]);
            }
        }
        if (quoted) {
            return std::nullopt;
        }
        message.values.emplace_back(std::move(key), std::move(value));
    }
}

std::string shown(const std::string& value) {
    if (!value.empty() && value.find_first_of(" \"\\") == std::string::npos) {
        return value;
    }
    std::string quoted = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            quoted.push_back('\\');
        }
        quoted.push_back(c);
    }
    return quoted + '"';
}

std::string line(const Message& message) {
    std::string text = message.type + ":";
    const auto add = [&](const std::pair<std::string, std::string>& value) {
        text += ' ' + value.first + '=' + shown(value.second);
    };
    for (const char* first : {"ID", "NAME"}) {
        for (const auto& value : message.values) {
            if (value.first == first) {
                add(value);
            }
        }
    }
    for (const auto& value : message.values) {
        if (value.first != "ID" && value.first != "NAME") {
            add(value);
        }
    }
    return text;
}

class Listener {
public:
    explicit Listener(Display* display)
        : m_display(display),
          m_begin(XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False)),
          m_more(XInternAtom(display, "_NET_STARTUP_INFO", False)) {
        // Senders send to the root with this mask, so it is what brings their messages here.
        for (int screen = 0; screen < ScreenCount(display); ++screen) {
            XSelectInput(display, RootWindow(display, screen), PropertyChangeMask);
        }
        XSync(display, False);
    }

    void take(const XClientMessageEvent& event) {
        if (event.format != 8 || (event.message_type != m_begin && event.message_type != m_more)) {
            return;
        }
        if (event.message_type == m_begin) {
            m_pending[event.window].clear();
        }
        // A continuation from a window that began nothing is not part of any message.
        const auto pending = m_pending.find(event.window);
        if (pending == m_pending.end()) {
            return;
        }
        const std::string_view piece(event.data.b, sizeof event.data.b);
        const std::size_t end = piece.find('\0');
        pending->second.append(piece.substr(0, end));
        if (pending->second.size() > longestMessage) {
            std::cerr << "startup-listener: a message longer than " << longestMessage
                      << " bytes, dropped\n";
            m_pending.erase(pending);
            return;
        }
        if (end == std::string_view::npos) {
            return;
        }
        const std::string text = std::move(pending->second);
        m_pending.erase(pending);
        if (const auto message = parse(text)) {
            std::cout << line(*message) << std::endl;
        } else {
            std::cerr << "startup-listener: cannot read the message: " << text << '\n';
        }
    }

    void run(std::optional<Clock::time_point> deadline) {
        const int fd = ConnectionNumber(m_display);
        while (!deadline || Clock::now() < *deadline) {
            if (XPending(m_display) == 0) {
                int wait = -1;
                if (deadline) {
                    const auto left =
                        std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
                    wait = static_cast<int>(std::max<long>(left.count(), 0));
                }
                pollfd readable{fd, POLLIN, 0};
                poll(&readable, 1, wait);
                continue;
            }
            XEvent event{};
            XNextEvent(m_display, &event);
            if (event.type == ClientMessage) {
                take(event.xclient);
            }
        }
    }

private:
    Display* m_display;
    Atom m_begin;
    Atom m_more;
    std::map<Window, std::string> m_pending;  // by the sender's window
};

}  // namespace

int main(int argc, char** argv) {
    std::optional<Clock::time_point> deadline;
    if (argc > 2) {
        std::cerr << "usage: startup-listener [SECONDS]\n";
        return 2;
    }
    if (argc == 2) {
        const std::string_view text = argv[1];
        int seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error != std::errc() || end != text.data() + text.size() || seconds < 0) {
            std::cerr << "startup-listener: SECONDS must be a whole number, not " << text << '\n';
            return 2;
        }
        deadline = Clock::now() + std::chrono::seconds(seconds);
    }
    const std::unique_ptr<Display, DisplayClose> display(XOpenDisplay(nullptr));
    if (display == nullptr) {
        std::cerr << "startup-listener: cannot connect to the X server named by DISPLAY\n";
        return 1;
    }
    Listener listener(display.get());
    std::cout << "listening" << std::endl;
    listener.run(deadline);
    return 0;
}
