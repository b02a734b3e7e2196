// Speed of the main window's painting with a background picture behind half see-through lists (level 2),
// at 1600 by 1000 on the offscreen platform, with a generated catalogue of 4,000 configurations listed:
// a full repaint of the window, and a resize step (the window a little smaller or back, the relayout
// that follows and the repaint). A frame is 16 ms; the repaint has to stay under 8.

#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include "ProgramWindow.h"
#include "WindowBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <memory>

namespace {

constexpr QSize kSize(1600, 1000);
constexpr QSize kSmaller(1560, 970);

// A picture with detail everywhere, so that no painting can take a short cut.
void WritePicture(const QString& file)
{
    QImage picture(1280, 800, QImage::Format_RGB32);
    QPainter g(&picture);
    QLinearGradient sky(0, 0, 1280, 800);
    sky.setColorAt(0, QColor(20, 40, 120));
    sky.setColorAt(1, QColor(220, 120, 40));
    g.fillRect(picture.rect(), sky);
    for (int i = 0; i < 60; ++i)
        g.fillRect((i * 97) % 1280, (i * 53) % 800, 40, 25, QColor::fromHsv((i * 37) % 360, 160, 200));
    g.end();
    picture.save(file);
}

class LookWindow {
public:
    LookWindow()
        : program({.titles = 2000,
            .settings =
                [](const QString& folder) {
                    const QString picture = QDir(folder).filePath(QStringLiteral("background.png"));
                    WritePicture(picture);
                    Prefs::Write(QStringLiteral("bg_image"), picture);
                    Prefs::Write(QStringLiteral("bg_see"), QStringLiteral("2"));
                },
            .shown = kSize})
    {
        // Only the benchmark lays the window out after a resize.
        Controller().Layout()->SetResizeQuietMs(24 * 3'600'000);
        Resize(kSize);
    }

    MainController& Controller() const { return program.Controller(); }

    // Paints the whole window content with every control on it, as a repaint of the window does, into
    // a picture of its size: the offscreen platform has no screen that a repaint would reach.
    void Repaint()
    {
        QWidget* content = Controller().Ui().Content;
        if (canvas.size() != content->size())
            canvas = QPixmap(content->size());
        content->render(&canvas);
    }

    // Resizes the window until its content has the size; the offscreen platform answers in its events.
    bool Resize(QSize content) const
    {
        MainWindow& window = program.Window();
        QWidget* inside = window.centralWidget();
        for (int tries = 0; tries < 1000 && inside->size() != content; ++tries) {
            window.resize(content + window.size() - inside->size());
            QCoreApplication::processEvents();
        }
        return inside->size() == content;
    }

private:
    ProgramWindow program;
    QPixmap canvas;
};

std::unique_ptr<LookWindow> program;

// Counts the paint events a control receives.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* control) { control->installEventFilter(this); }
    int paints = 0;

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// True when a repaint paints the window content and the rows of the game list.
bool RepaintReachesTheList(MainController& c)
{
    const PaintCount content(c.Ui().Content);
    const PaintCount rows(c.Ui().GameList->viewport());
    program->Repaint();
    return content.paints > 0 && rows.paints > 0;
}

void FullRepaint(benchmark::State& state)
{
    for (auto _ : state)
        program->Repaint();
}

void ResizeStep(benchmark::State& state)
{
    MainController& c = program->Controller();
    bool smaller = true;
    for (auto _ : state) {
        if (!program->Resize(smaller ? kSmaller : kSize)) {
            state.SkipWithError("the window does not take its new size");
            return;
        }
        c.Layout()->LayoutForSize();
        program->Repaint();
        smaller = !smaller;
    }
    program->Resize(kSize);
}

BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ResizeStep)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(
        argc, argv,
        [] {
            program = std::make_unique<LookWindow>();
            MainController& c = program->Controller();
            if (!c.Look().HasBgPicture() || !Theme::SeeThrough() || c.Ui().GameList->RowCount() == 0) {
                std::fprintf(stderr, "the window shows no picture behind a filled list\n");
                return false;
            }
            if (!RepaintReachesTheList(c)) {
                std::fprintf(stderr, "a repaint does not reach the list\n");
                return false;
            }
            std::printf("Window content %dx%d, %d rows listed\n", c.Ui().Content->width(),
                c.Ui().Content->height(), c.Ui().GameList->RowCount());
            return true;
        },
        [] { program.reset(); });
}
