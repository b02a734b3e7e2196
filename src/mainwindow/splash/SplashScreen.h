#pragma once

// The splash over the window while the program starts or installs an update (the logo, the step, a
// progress bar and a tip that changes every few seconds), and the small logo at the window's top left.
// It builds both canvases; the controller places them. User-interface thread only.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class Canvas;
class QPainter;
class QWidget;

class SplashScreen : public QObject {
    Q_OBJECT
public:
    // Delays in milliseconds; tests shorten them.
    struct Times {
        int nextTip = 7'000;
    };
    static Times times;

    // Paints the window's background behind a control; false when there is none and the control fills
    // its own.
    using Background = std::function<bool(QPainter& g, const QWidget* control)>;

    explicit SplashScreen(Background background, QObject* parent = nullptr);

    // The canvases, made once under `content`.
    Canvas* MakeLogo(QWidget* content);
    Canvas* MakeCover(QWidget* content);
    QWidget* Logo() const;
    QWidget* Cover() const;
    // The cover is built and not hidden.
    bool Covering() const;

    // Sets the step shown; kept for later while the cover is hidden.
    void Step(double fraction, const QString& caption);
    // Hides the cover and drops the progress bar.
    void End();
    // The progress shown: below 0 for no bar.
    double Fraction() const;
    QString Caption() const;

    // The tips, in the order they turn.
    static QStringList Tips();
    // Starts the turning of the tips from a random one; once, however often it is called.
    void StartTips();
    int TipIndex() const;
    void SetTipIndex(int index);
    bool TipScheduled() const;

    void PaintCover(Canvas* canvas, QPainter& g) const;
    void PaintLogo(Canvas* canvas, QPainter& g) const;
    const QImage& LogoPicture() const;

private:
    void NextTip();

    Background background;
    QImage logoPic;
    QPointer<Canvas> logo;
    QPointer<Canvas> cover;
    double fraction = -1.0;
    QString caption;
    int tipIndex = 0;
    bool tipScheduled = false;
};
