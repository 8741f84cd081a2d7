// The picker's figure, inside one process with Google Benchmark: the program picker of
// slot 1, as the bar builds it, is sent to a folder of many files (by default 100,000, every
// tenth executable) through its folder list, and the time until the filtered file list is
// drawn is set against a bare scan of the same folder: readdir and one stat per entry.
// Scrolling the filled list a page at a time shows whether it stays smooth afterwards.
//
//   vornic-bench-picker [--files N] [Google Benchmark flags]
//
// On an X server (DISPLAY set) the windows are real ones; without one Qt draws offscreen.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QWidget>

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

#include "bar/BarWindow.h"
#include "bar/SlotLauncher.h"
#include "bench/BigFolder.h"
#include "bench/RatioSeries.h"
#include "bench/RunCollector.h"
#include "editing/SlotDialogs.h"
#include "store/SlotNumber.h"
#include "store/SlotStore.h"
#include "toolkit/FolderList.h"
#include "toolkit/ProgramStarter.h"
#include "toolkit/qt/QtToolkit.h"

namespace {

constexpr double frameBudgetMs = 1000.0 / 60;

// The real windows the benchmarks drive, and the folder they browse.
struct Scene {
    bench::BigFolder folder;
    QWidget* picker = nullptr;
    toolkit::FolderList* folders = nullptr;
    QListView* files = nullptr;
};

Scene* scene = nullptr;

void showFolder(const std::filesystem::path& folder) {
    if (!scene->folders->setPath(folder.string())) {
        throw std::runtime_error("the folder list cannot open " + folder.string());
    }
    scene->picker->repaint();
    QApplication::processEvents();
}

// Readdir and one stat per entry: the least any listing of the folder has to do.
void bareScan(benchmark::State& state) {
    const std::string folder = scene->folder.programs().string();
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

// A folder change through the picker's own handlers, until the window is drawn.
void pickerFolderChange(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        showFolder(scene->folder.elsewhere());
        state.ResumeTiming();
        showFolder(scene->folder.programs());
    }
    if (scene->files->model()->rowCount() != scene->folder.executables()) {
        state.SkipWithError("the file list does not show exactly the executable files");
    }
}

// One page down per frame, wrapping at the end; the slowest frame is kept as a counter.
void fileListScroll(benchmark::State& state) {
    showFolder(scene->folder.programs());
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
BENCHMARK(pickerFolderChange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(fileListScroll)->Unit(benchmark::kMillisecond)->UseManualTime();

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

QWidget& topLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name)) {
            return *widget;
        }
    }
    throw std::runtime_error(std::string("no window ") + name);
}

void printFigures(const bench::RunCollector& runs) {
    const auto& bare = runs.runsOf("bareScan");
    const auto& picker = runs.runsOf("pickerFolderChange");
    const auto& scroll = runs.runsOf("fileListScroll");
    std::vector<bench::RatioSeries> figures;
    figures.emplace_back("picker", "ms", 3.0);
    for (std::size_t i = 0; i < std::min(bare.size(), picker.size()); ++i) {
        figures.back().add(picker[i].GetAdjustedRealTime(), bare[i].GetAdjustedRealTime());
    }
    // Smooth scrolling means each frame fits the frame time of a 60 Hz screen.
    figures.emplace_back("scroll", "ms", 1.0);
    figures.emplace_back("scroll-max", "ms", 1.0);
    for (const auto& run : scroll) {
        figures[1].add(run.GetAdjustedRealTime(), frameBudgetMs);
        figures[2].add(run.counters.at("slowest_ms").value, frameBudgetMs);
    }
    std::cout << "\npicker is the folder change / bare scan within one repetition; scroll is the "
                 "mean frame and scroll-max the slowest one, each / a 60 Hz frame ("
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
        std::cout << "Making a folder of " << files << " files..." << std::endl;
        Scene built{bench::BigFolder(files)};
        // The picker's lists start on the current directory.
        std::filesystem::current_path(built.folder.root());

        toolkit::qt::QtToolkit toolkit(argc, argv);
        const store::SlotStore store;
        const toolkit::ProgramStarter starter;
        const bar::SlotLauncher launcher(store, starter);
        bar::BarWindow bar(toolkit, store, launcher);
        editing::SlotDialogs dialogs(toolkit, store, bar);
        dialogs.showPicker(store::SlotNumber(1));
        QApplication::processEvents();
        built.picker = &topLevel("Form2");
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
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "vornic-bench-picker: " << error.what() << '\n';
        return 1;
    }
}
