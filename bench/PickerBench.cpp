// The picker's figures, inside one process with Google Benchmark, each set against a bare
// scan of the same folder (readdir and one stat per entry). The program picker of slot 1, as
// the bar builds it, is sent through its folder list to a folder of many files (by default
// 100,000): one where every tenth file is executable, and one where every file matches
// "*.EXE;*.BAT". A first show measures Edit until the picker is drawn, with the current
// directory in the folder of many files, so that its file list starts on every one of them.
// Scrolling the list of all of them a page at a time shows whether it stays smooth. The
// Applications place, with 2,000 desktop entries, is set against GIO's own list of them.
//
//   vornic-bench-picker [--files N] [Google Benchmark flags]
//
// On an X server (DISPLAY set) the windows are real ones; without one Qt draws offscreen.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <gio/gio.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/BarProgram.h"
#include "app/Product.h"
#include "bench/BigFolder.h"
#include "bench/InstalledEntries.h"
#include "bench/RatioSeries.h"
#include "bench/RunCollector.h"
#include "launch/ProgramStarter.h"
#include "store/RecordFile.h"
#include "store/SlotNumber.h"
#include "toolkit/ApplicationsPlace.h"
#include "toolkit/FolderList.h"
#include "toolkit/qt/QtToolkit.h"

namespace {

constexpr double frameBudgetMs = 1000.0 / 60;
constexpr int installedEntries = 2'000;
constexpr auto exposePatience = std::chrono::seconds(20);

// The picker of this slot is made afresh for each first show; the other benchmarks use
// slot 1's, made once.
constexpr int firstShowSlot = 2;
constexpr const char* firstShowChooser = "Form13";
constexpr const char* firstShowPicker = "Form3";

// The real windows the benchmarks drive, the folders they browse, and what a first show
// needs to build the dialogs again.
struct Scene {
    bench::BigFolder folder;
    const bench::InstalledEntries* applications = nullptr;
    toolkit::WindowToolkit* toolkit = nullptr;
    QWidget* picker = nullptr;
    toolkit::FolderList* folders = nullptr;
    QListView* files = nullptr;
};

Scene* scene = nullptr;

QWidget& topLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name)) {
            return *widget;
        }
    }
    throw std::runtime_error(std::string("no window ") + name);
}

int rowsOf(const QWidget& picker) {
    const auto* files = picker.findChild<QListView*>("File1");
    return files == nullptr ? -1 : files->model()->rowCount();
}

void showFolder(const std::filesystem::path& folder) {
    if (!scene->folders->setPath(folder.string())) {
        throw std::runtime_error("the folder list cannot open " + folder.string());
    }
    scene->picker->repaint();
    QApplication::processEvents();
}

// A new window is drawn once the window manager has mapped it and the server exposed it.
void drawWhenExposed(QWidget& window) {
    const auto deadline = std::chrono::steady_clock::now() + exposePatience;
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("a window was never exposed");
        }
        QApplication::processEvents();
    }
    window.repaint();
    QApplication::processEvents();
}

// Readdir and one stat per entry: the least any listing of the folder has to do.
void scanFolder(benchmark::State& state, const std::filesystem::path& folder) {
    for (auto _ : state) {
        DIR* directory = opendir(folder.c_str());
        if (directory == nullptr) {
            state.SkipWithError("cannot open the folder");
            return;
        }
        int executables = 0;
        while (const dirent* entry = readdir(directory)) {
            struct stat status {};
            if (fstatat(dirfd(directory), entry->d_name, &status, 0) == 0 &&
                S_ISREG(status.st_mode) && (status.st_mode & S_IXUSR) != 0) {
                ++executables;
            }
        }
        closedir(directory);
        benchmark::DoNotOptimize(executables);
    }
}

void bareScan(benchmark::State& state) { scanFolder(state, scene->folder.programs()); }

void bareScanAllMatching(benchmark::State& state) {
    scanFolder(state, scene->folder.allMatching());
}

// A folder change through the picker's own handlers, until the window is drawn.
void changeFolder(benchmark::State& state, const std::filesystem::path& folder, int listed) {
    for (auto _ : state) {
        state.PauseTiming();
        showFolder(scene->folder.elsewhere());
        state.ResumeTiming();
        showFolder(folder);
    }
    if (scene->files->model()->rowCount() != listed) {
        state.SkipWithError("the file list does not show exactly the matching files");
    }
}

void pickerFolderChange(benchmark::State& state) {
    changeFolder(state, scene->folder.programs(), scene->folder.executables());
}

void pickerAllMatch(benchmark::State& state) {
    changeFolder(state, scene->folder.allMatching(), scene->folder.files());
}

// GIO's own list of the installed applications, the least that any menu of them does.
void bareApplications(benchmark::State& state) {
    for (auto _ : state) {
        GList* all = g_app_info_get_all();
        benchmark::DoNotOptimize(all);
        g_list_free_full(all, g_object_unref);
    }
}

// The Applications place through the picker's own handlers, until the window is drawn.
void pickerApplications(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        showFolder(scene->folder.elsewhere());
        state.ResumeTiming();
        showFolder(std::string(toolkit::ApplicationsPlace::name));
    }
    if (scene->files->model()->rowCount() != scene->applications->entries()) {
        state.SkipWithError("the file list does not show every application");
    }
}

// The chooser's Edit, until the new picker is drawn. Until the first change of folder its
// file list shows every file of the current directory.
void pickerFirstShow(benchmark::State& state) {
    int listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::current_path(scene->folder.programs());
        auto program = std::make_unique<app::BarProgram>(*scene->toolkit);
        program->dialogs().showChooser(store::SlotNumber(firstShowSlot));
        drawWhenExposed(topLevel(firstShowChooser));
        auto* edit = topLevel(firstShowChooser).findChild<QAbstractButton*>("Command2");
        state.ResumeTiming();
        edit->click();
        QWidget& picker = topLevel(firstShowPicker);
        drawWhenExposed(picker);
        state.PauseTiming();
        listed = rowsOf(picker);
        program.reset();
        std::filesystem::current_path(scene->folder.root());
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // The bar makes its record file in the current directory as it starts, so the folder
    // holds that file too.
    const std::filesystem::directory_iterator entries(scene->folder.programs());
    if (listed != std::distance(begin(entries), end(entries))) {
        state.SkipWithError("the first file list does not show every file");
    }
}

// One page down per frame through the list of every file, wrapping at the end; the
// slowest frame is kept as a counter.
void fileListScroll(benchmark::State& state) {
    showFolder(scene->folder.allMatching());
    QScrollBar* bar = scene->files->verticalScrollBar();
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        scene->files->repaint();
        QApplication::processEvents();
        const std::chrono::duration<double> frame = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(frame.count());
        slowest = std::max(slowest, frame.count() * 1000);
    }
    state.counters["slowest_ms"] = slowest;
}

BENCHMARK(bareScan)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bareScanAllMatching)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(pickerFolderChange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(pickerAllMatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(pickerFirstShow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(fileListScroll)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(bareApplications)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(pickerApplications)->Unit(benchmark::kMillisecond)->UseRealTime();

// Takes --files N out of the arguments; the rest are Google Benchmark's.
int takeFileCount(std::vector<char*>& arguments) {
    int files = 100'000;
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
        if (std::string_view(*it) == "--files" && it + 1 != arguments.end()) {
            const std::string_view count = *(it + 1);
            const auto [end, error] = std::from_chars(count.begin(), count.end(), files);
            if (error != std::errc() || end != count.end() || files < 1) {
                throw std::invalid_argument("--files needs a count of 1 or more");
            }
            arguments.erase(it, it + 2);
            break;
        }
    }
    return files;
}

// Each repetition of a figure set against the repetition of its baseline that has the same
// place in the run.
bench::RatioSeries ratios(const bench::RunCollector& runs, const char* figure, const char* subject,
                          const char* baseline, double goal) {
    const auto& measured = runs.runsOf(subject);
    const auto& bare = runs.runsOf(baseline);
    bench::RatioSeries series(figure, "ms", goal);
    for (std::size_t i = 0; i < std::min(measured.size(), bare.size()); ++i) {
        series.add(measured[i].GetAdjustedRealTime(), bare[i].GetAdjustedRealTime());
    }
    return series;
}

void printFigures(const bench::RunCollector& runs) {
    std::vector<bench::RatioSeries> figures;
    figures.push_back(ratios(runs, "picker", "pickerFolderChange", "bareScan", 1.3));
    figures.push_back(
        ratios(runs, "picker-all-match", "pickerAllMatch", "bareScanAllMatching", 1.5));
    figures.push_back(ratios(runs, "picker-first-show", "pickerFirstShow", "bareScan", 1.5));
    figures.push_back(
        ratios(runs, "picker-applications", "pickerApplications", "bareApplications", 1.5));
    // Smooth scrolling means each frame fits the frame time of a 60 Hz screen.
    bench::RatioSeries scroll("scroll", "ms", 1.0);
    bench::RatioSeries slowest("scroll-max", "ms", 1.0);
    for (const auto& run : runs.runsOf("fileListScroll")) {
        scroll.add(run.GetAdjustedRealTime(), frameBudgetMs);
        slowest.add(run.counters.at("slowest_ms").value, frameBudgetMs);
    }
    figures.push_back(std::move(scroll));
    figures.push_back(std::move(slowest));
    std::cout << "\nEach picker figure is the picker / a bare scan of the same folder within one "
                 "repetition; scroll is the mean frame and scroll-max the slowest one through the "
                 "list of every file, each / a 60 Hz frame ("
              << frameBudgetMs << " ms).\n";
    bench::RatioSeries::print(std::cout, figures);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::vector<char*> arguments(argv, argv + argc);
        const int files = takeFileCount(arguments);
        // Repetitions interleaved at random, so that the pairs set against each other ran at
        // nearly the same time; flags given on the command line come later and win.
        std::vector<char*> flags = {
            arguments.front(), const_cast<char*>("--benchmark_repetitions=10"),
            const_cast<char*>("--benchmark_enable_random_interleaving=true")};
        flags.insert(flags.end(), arguments.begin() + 1, arguments.end());
        int flagCount = static_cast<int>(flags.size());
        benchmark::Initialize(&flagCount, flags.data());
        if (benchmark::ReportUnrecognizedArguments(flagCount, flags.data())) {
            return 2;
        }

        const char* display = std::getenv("DISPLAY");
        setenv("QT_QPA_PLATFORM", display != nullptr && *display != '\0' ? "xcb" : "offscreen", 0);
        std::cout << "Making folders of " << files << " files each..." << std::endl;
        Scene built{bench::BigFolder(files)};
        // The session's applications are these alone, for GIO and the bar alike, from the
        // start: GIO reads where they lie only once.
        const bench::InstalledEntries applications(installedEntries);
        setenv("XDG_DATA_HOME", applications.dataHome().c_str(), 1);
        setenv("XDG_DATA_DIRS", applications.systemData().c_str(), 1);
        built.applications = &applications;
        // The picker's lists start on the current directory.
        std::filesystem::current_path(built.folder.root());

        // The process-wide settings that the program's main() makes.
        store::RecordFile::prepareProcess();
        launch::ProgramStarter::prepareProcess();
        toolkit::qt::QtToolkit toolkit(argc, argv, app::Product::identity());
        app::BarProgram program(toolkit);
        program.dialogs().showPicker(store::SlotNumber(1));
        QApplication::processEvents();
        built.picker = &topLevel("Form2");
        built.toolkit = &toolkit;
        built.folders =
            dynamic_cast<toolkit::FolderList*>(built.picker->findChild<QWidget*>("Dir1"));
        built.files = built.picker->findChild<QListView*>("File1");
        if (built.folders == nullptr || built.files == nullptr) {
            throw std::runtime_error("the picker lacks its folder or file list");
        }
        scene = &built;

        bench::RunCollector runs;
        benchmark::RunSpecifiedBenchmarks(&runs);
        benchmark::Shutdown();
        printFigures(runs);
        std::filesystem::current_path("/");
        scene = nullptr;
        if (runs.anyFailed()) {
            // So that the smoke run in the tests fails too, and the figure is not taken as met.
            std::cerr << "vornic-bench-picker: a benchmark failed; its line above says why\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "vornic-bench-picker: " << error.what() << '\n';
        return 1;
    }
}
