// toolkit-probe CLAIM_TIMEOUT_MS COMMAND_LINE...
//   A window made through the Qt toolkit, "Probe", with one button per command line, side by
//   side: button N (Command1, Command2, ...) stands at 8 + 112 (N - 1), 8 in the client area
//   and is 100 x 60 pixels. A click on it announces a launch, with the given claim timeout,
//   and starts its command line with the sequence's ID, printing
//
//     announced: ID                   before the start
//     started | start failed          after it
//
//   It prints "ready" once the window is shown, and ends when the window is closed.
// toolkit-probe --child FILE claims|silent
//   A program for the probe to start: writes its DESKTOP_STARTUP_ID to FILE, then either
//   shows a window through the toolkit, which claims the sequence, or ends at once.
#include <QTimer>

#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Product.h"
#include "launch/ProgramStarter.h"
#include "tests/support/TextStart.h"
#include "toolkit/CommandButton.h"
#include "toolkit/ControlDesign.h"
#include "toolkit/LaunchSequence.h"
#include "toolkit/Window.h"
#include "toolkit/WindowDesign.h"
#include "toolkit/qt/QtLaunchFeedback.h"
#include "toolkit/qt/QtToolkit.h"

namespace {

using namespace std::chrono_literals;

constexpr int buttonPitch = 112 * toolkit::TwipRect::twipsPerPixel;
constexpr int buttonSide = 8 * toolkit::TwipRect::twipsPerPixel;

int runChild(int argc, char** argv) {
    const std::string_view file = argv[2];
    const std::string_view mode = argv[3];
    const char* id = std::getenv("DESKTOP_STARTUP_ID");
    std::ofstream(std::string(file)) << (id != nullptr ? id : "") << '\n';
    if (mode != "claims") {
        return 0;
    }
    toolkit::qt::QtToolkit toolkit(argc, argv, app::Product::identity());
    const std::array<toolkit::ControlDesign, 1> label = {
        {{"Label1", toolkit::ControlKind::Label, {}}}};
    const std::unique_ptr<toolkit::Window> window =
        toolkit.createWindow({"Child", "Probe child", {3000, 3000, 3000, 1500}}, label);
    window->show();
    // Long enough for the claim to be seen, and no test has to end it.
    QTimer::singleShot(5s, [&toolkit] { toolkit.quit(); });
    return toolkit.run();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--child") {
        return runChild(argc, argv);
    }
    int claimMilliseconds = 0;
    const std::string_view timeout = argc > 2 ? argv[1] : "";
    if (std::from_chars(timeout.data(), timeout.data() + timeout.size(), claimMilliseconds).ec !=
            std::errc{} ||
        claimMilliseconds <= 0) {
        std::cerr << "usage: toolkit-probe CLAIM_TIMEOUT_MS COMMAND_LINE...\n"
                     "       toolkit-probe --child FILE claims|silent\n";
        return 2;
    }
    const std::vector<std::string> commandLines(argv + 2, argv + argc);

    launch::ProgramStarter::prepareProcess();
    toolkit::qt::QtToolkit toolkit(1, argv, app::Product::identity());
    toolkit::qt::QtLaunchFeedback feedback{app::Product::identity().name,
                                           std::chrono::milliseconds(claimMilliseconds)};
    const launch::ProgramStarter starter;

    std::vector<std::string> names;
    for (std::size_t i = 0; i < commandLines.size(); ++i) {
        names.push_back("Command" + std::to_string(i + 1));
    }
    std::vector<toolkit::ControlDesign> controls;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int left = buttonSide + static_cast<int>(i) * buttonPitch;
        controls.push_back({names[i],
                            toolkit::ControlKind::CommandButton,
                            {left, buttonSide, 1500, 900},
                            names[i]});
    }
    const int width = 2 * buttonSide + static_cast<int>(names.size()) * buttonPitch;
    const std::unique_ptr<toolkit::Window> window =
        toolkit.createWindow({"Probe", "Toolkit probe", {780, 1350, width, 1140}}, controls);

    auto name = names.begin();
    for (const std::string& commandLine : commandLines) {
        toolkit::CommandButton& button = window->commandButton(*name++);
        button.onClick = [&, commandLine] {
            const std::unique_ptr<toolkit::LaunchSequence> sequence =
                feedback.announce("Probe", "probe-child");
            const std::string id = sequence->startupId();
            std::cout << "announced: " << id << std::endl;
            const auto result = support::TextStart::start(starter, commandLine, {}, id);
            if (result) {
                sequence->started();
            }
            std::cout << (result ? "started" : "start failed") << std::endl;
        };
    }
    window->onClose = [&toolkit] { toolkit.quit(); };
    window->show();
    std::cout << "ready" << std::endl;
    return toolkit.run();
}
