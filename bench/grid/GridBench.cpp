// Speed of the card grid on a generated catalogue of 20,000 configurations (versions grouped: one card
// per title), in the main window as the program has it after start-up with the grid view chosen and
// its canvas 1600x1000: a repaint of a full screen of cards with every thumbnail in memory, a scroll of
// one wheel notch with its repaint (notch after notch, and with the event loop running between notches
// as it does between a person's notches), and the thumbnails held while the grid is scrolled once from top
// to bottom with the pictures answered from memory as the queue asks for them.

#include "mainwindow/controller/GridParts.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pictures/ImageLoader.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/thumbs/ThumbScale.h"

#include "ProgramWindow.h"
#include "WindowBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const QSize kCanvas(1600, 1000);
constexpr int kNotch = 120; // one wheel notch in eighths of a degree

std::unique_ptr<ProgramWindow> program;
QList<ImageLoader*> held; // loaders started by the queue, answered by the bench

MainController& C()
{
    return program->Controller();
}

Canvas& Grid()
{
    return *C().Ui().Grid;
}

QScrollBar& Scroll()
{
    return *C().Ui().GridScroll;
}

ThumbQueue& Thumbs()
{
    return C().Cards().thumbs;
}

// A screenshot-sized picture, different for every game, as a download would give it.
QImage Screenshot(qint64 id)
{
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(int(id * 37 % 360), 160, 200));
    QPainter g(&picture);
    g.fillRect(40 + int(id % 200), 60, 240, 180, QColor::fromHsv(int(id * 11 % 360), 220, 120));
    return picture;
}

// The games of the cards a paint at that scroll value draws.
QList<CatGamePtr> VisibleGames(int scrollValue)
{
    const GridMetrics metrics = CardGrid::MetricsFor(Grid().width());
    const CardGeometry::RowSpan rows = CardGeometry::VisibleRows(metrics, Grid().height(), scrollValue);
    const QList<CatGamePtr>& shown = C().Results().Shown();
    QList<CatGamePtr> games;
    for (qint64 index = rows.first * metrics.columns;
         index < (rows.last + 1) * metrics.columns && index < shown.size(); ++index)
        games.append(shown.at(index));
    return games;
}

void ForgetThumbs()
{
    Thumbs().State().StartUp();
    Thumbs().State().PrefetchDone();
    Thumbs().State().DropQueue();
}

// Every card visible at these scroll values gets its thumbnail in memory.
qsizetype HoldThumbsFor(const QList<int>& scrollValues)
{
    ForgetThumbs();
    for (const int value : scrollValues) {
        for (const CatGamePtr& game : VisibleGames(value))
            Thumbs().AddThumb(game->ConfigID, ThumbnailOf(Screenshot(game->ConfigID)));
    }
    return Thumbs().State().Thumbs.size();
}

void Wheel(int notches)
{
    QWheelEvent wheel(QPointF(400, 400), Grid().mapToGlobal(QPointF(400, 400)), {},
        QPoint(0, -notches * kNotch), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Grid(), &wheel);
}

// A scroll value in the middle of the grid, on a whole notch.
int Middle()
{
    return Scroll().maximum() / 2 / kNotch * kNotch;
}

void Repaint(benchmark::State& state)
{
    Scroll().setValue(Middle());
    const qsizetype cards = VisibleGames(Scroll().value()).size();
    HoldThumbsFor({Scroll().value()});
    for (auto _ : state)
        Grid().repaint();
    state.counters["cards"] = double(cards);
    state.counters["queued"] = double(Thumbs().State().ThumbQueue.size());
}

// The pause between two wheel notches of a person, at least 30 ms: the event loop runs, untimed, until
// the grid has nothing left to do when idle (it scales ahead the thumbnails next to the view) or the
// 30 ms are over. Gives the milliseconds it ran.
double IdleBetweenNotches()
{
    QElapsedTimer idle;
    idle.start();
    do
        QCoreApplication::processEvents();
    while (C().Cards().grid->ScalingAhead() && idle.elapsed() < 30);
    return double(idle.nsecsElapsed()) / 1e6;
}

// Down one notch at a time through a band of about 600 cards whose thumbnails are in memory, each notch
// followed by the repaint; back to the band's top, untimed, at its end. With `idle` set the event loop
// runs between notches as it does between a person's notches (outside the timed part); without it the
// notches follow each other with no idle moment, and the grid can do nothing ahead.
void ScrollNotches(benchmark::State& state, bool idle)
{
    const int top = Middle();
    QList<int> band;
    for (int value = top; band.size() < 100; value += kNotch)
        band.append(value);
    HoldThumbsFor(band);
    Scroll().setValue(top);
    Grid().repaint();
    qint64 moved = 0;
    double idleMs = 0;
    for (auto _ : state) {
        if (idle || Scroll().value() >= band.last()) {
            state.PauseTiming();
            if (Scroll().value() >= band.last()) {
                Scroll().setValue(top);
                Grid().repaint();
            }
            if (idle)
                idleMs += IdleBetweenNotches();
            state.ResumeTiming();
        }
        const int before = Scroll().value();
        Wheel(1);
        Grid().repaint();
        moved += Scroll().value() - before;
    }
    state.counters["pixels per notch"]
        = benchmark::Counter(double(moved), benchmark::Counter::kAvgIterations);
    state.counters["idle ms"] = benchmark::Counter(idleMs, benchmark::Counter::kAvgIterations);
    state.counters["queued"] = double(Thumbs().State().ThumbQueue.size());
}

void ScrollOneNotch(benchmark::State& state)
{
    ScrollNotches(state, false);
}

void ScrollOneNotchIdle(benchmark::State& state)
{
    ScrollNotches(state, true);
}

// Down one notch and back up, in turn, each followed by the repaint; the rows exposed have their
// thumbnails in memory.
void ScrollBackAndForth(benchmark::State& state)
{
    const int top = Middle();
    Scroll().setValue(top);
    Wheel(1);
    const int bottom = Scroll().value();
    HoldThumbsFor({top, bottom});
    Scroll().setValue(top);
    Grid().repaint();
    int direction = 1;
    qint64 moved = 0;
    for (auto _ : state) {
        const int before = Scroll().value();
        Wheel(direction);
        Grid().repaint();
        moved += std::abs(Scroll().value() - before);
        direction = -direction;
    }
    state.counters["pixels per notch"]
        = benchmark::Counter(double(moved), benchmark::Counter::kAvgIterations);
    state.counters["queued"] = double(Thumbs().State().ThumbQueue.size());
}

// Answers the running downloads from memory, and those the answers start, until none is left.
qint64 AnswerDownloads()
{
    qint64 answered = 0;
    while (!held.isEmpty()) {
        ImageLoader* loader = held.takeFirst();
        Thumbs().ThumbLoaded(loader, Screenshot(loader->Game ? loader->Game->ConfigID : 0));
        ++answered;
    }
    return answered;
}

qint64 BytesHeld()
{
    qint64 bytes = 0;
    for (const QImage& thumb : std::as_const(Thumbs().State().Thumbs))
        bytes += thumb.sizeInBytes();
    return bytes;
}

bool AllHeld(const QList<CatGamePtr>& games)
{
    return std::all_of(games.begin(), games.end(),
        [](const CatGamePtr& game) { return Thumbs().State().Thumbs.contains(game->ConfigID); });
}

// One walk from the top to the bottom, a notch at a time; the peaks are taken after every paint and
// every answer.
void ThumbMemory(benchmark::State& state)
{
    const ThumbState& thumbs = Thumbs().State();
    // The largest thumbnail the queue keeps of these pictures.
    const qint64 thumbBytes = ThumbnailOf(Screenshot(1)).sizeInBytes();
    const qint64 byteLimit = ThumbQueue::kMostInMemory * thumbBytes;
    qsizetype peakThumbs = 0;
    qint64 peakBytes = 0;
    qsizetype peakQueue = 0;
    qint64 peakLoading = 0;
    qsizetype peakScaled = 0;
    qint64 answered = 0;
    qint64 notches = 0;
    const auto measure = [&] {
        peakThumbs = std::max(peakThumbs, thumbs.Thumbs.size());
        peakBytes = std::max(peakBytes, BytesHeld());
        peakQueue = std::max(peakQueue, thumbs.ThumbQueue.size());
        peakLoading = std::max(peakLoading, thumbs.ThumbsLoading);
        peakScaled = std::max(peakScaled, C().Cards().grid->Scaled().Count());
    };
    for (auto _ : state) {
        ForgetThumbs();
        Scroll().setValue(0);
        notches = 0;
        answered = 0;
        while (true) {
            Grid().repaint();
            measure();
            answered += AnswerDownloads();
            measure();
            QCoreApplication::processEvents();
            if (Scroll().value() >= Scroll().maximum())
                break;
            Wheel(1);
            ++notches;
        }
    }
    state.counters["notches"] = double(notches);
    state.counters["answered"] = double(answered);
    state.counters["peak thumbs"] = double(peakThumbs);
    state.counters["peak MB"] = double(peakBytes) / (1024.0 * 1024.0);
    state.counters["limit thumbs"] = double(ThumbQueue::kMostInMemory);
    state.counters["limit MB"] = double(byteLimit) / (1024.0 * 1024.0);
    state.counters["peak queue"] = double(peakQueue);
    state.counters["peak loading"] = double(peakLoading);
    state.counters["peak scaled"] = double(peakScaled);
    if (peakThumbs > ThumbQueue::kMostInMemory || peakBytes > byteLimit || peakQueue > ThumbState::kQueueLimit
        || peakLoading > ThumbQueue::kMostLoading)
        state.SkipWithError("the thumbnails held went past the queue's limits");
    else if (!AllHeld(VisibleGames(Scroll().value())))
        state.SkipWithError("the cards at the bottom have no thumbnails in memory");
}

BENCHMARK(Repaint)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ScrollOneNotch)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ScrollOneNotchIdle)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ScrollBackAndForth)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ThumbMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The grid view chosen, and the window sized so that its layout gives the canvas the measured size.
bool OpenGrid()
{
    MainController& c = C();
    c.Ui().ViewMenu->setCurrentIndex(1);
    if (!c.Pages().ThumbView() || !c.Ui().Grid || !c.Ui().GridScroll)
        return false;
    QWidget* window = c.Ui().Grid->window();
    window->show();
    for (int tries = 0; tries < 4 && c.Ui().Grid->size() != kCanvas; ++tries) {
        window->resize(window->size() + kCanvas - c.Ui().Grid->size());
        QCoreApplication::processEvents();
    }
    Thumbs().StartLoader = [](ImageLoader& loader) { held.append(&loader); };
    c.UpdateGridScroll();
    return c.Ui().Grid->size() == kCanvas;
}

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(
        argc, argv,
        [] {
            program = std::make_unique<ProgramWindow>();
            if (!OpenGrid()) {
                std::fprintf(
                    stderr, "the grid view did not open at %dx%d\n", kCanvas.width(), kCanvas.height());
                return false;
            }
            const GridMetrics metrics = CardGrid::MetricsFor(Grid().width());
            std::printf("Generated catalogue: %lld configurations, %lld cards, %d columns of %dx%d, scroll "
                        "range %d\n",
                static_cast<long long>(C().Cat()->Games.size()),
                static_cast<long long>(C().Results().Shown().size()), metrics.columns, metrics.cardWidth,
                metrics.cardHeight, Scroll().maximum());
            return true;
        },
        [] {
            held.clear();
            program.reset();
        });
}
