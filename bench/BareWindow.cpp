// The baseline of the start-up and memory figures: a bare Qt Widgets window with the bar's
// nine controls, at the bar's places and with its captions, and nothing else.
//
//   bench-bare-window [--launch PROGRAM]
//
// With --launch, a click on the first button starts PROGRAM with a bare posix_spawn and
// minimizes the window, as the bar does; the launch figure compares against that too.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

#include <spawn.h>

#include <array>
#include <csignal>
#include <string>

extern char** environ;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const qsizetype launchAt = arguments.indexOf(QStringLiteral("--launch"));
    const std::string program = launchAt >= 0 && launchAt + 1 < arguments.size()
                                    ? arguments[launchAt + 1].toStdString()
                                    : std::string();
    // The started programs are not waited for.
    std::signal(SIGCHLD, SIG_IGN);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Vornic Bar "));
    window.move(52, 90);
    window.resize(579, 84);
    auto* editMode =
        new QCheckBox(QStringLiteral("Check box and select a Vornic Button to edit."), &window);
    editMode->setGeometry(8, 0, 249, 21);
    const std::array<QString, 8> captions = {QStringLiteral("Editor"),
                                             QStringLiteral("Terminal"),
                                             QStringLiteral("Mail"),
                                             QStringLiteral("Fourteen chars"),
                                             QStringLiteral("A name of 20 chars.."),
                                             QStringLiteral("Calc"),
                                             QStringLiteral("Files"),
                                             QStringLiteral("Notes")};
    for (int slot = 0; slot < 8; ++slot) {
        auto* button = new QPushButton(captions[slot], &window);
        button->setGeometry(8 + 72 * slot, 48, 57, 33);
        if (slot == 0 && !program.empty()) {
            QObject::connect(button, &QPushButton::clicked, &window, [&window, &program] {
                pid_t child = 0;
                std::array<char*, 2> childArguments = {const_cast<char*>(program.c_str()), nullptr};
                if (posix_spawn(&child, program.c_str(), nullptr, nullptr, childArguments.data(),
                                environ) == 0) {
                    window.showMinimized();
                }
            });
        }
    }
    window.show();
    return QApplication::exec();
}
