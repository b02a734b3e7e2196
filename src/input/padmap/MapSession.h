#pragma once

// The state of mapping one pad: which controller input each target has, the step being asked for,
// the resting position of the pad and the inputs active now, with the prompt and note lines that
// go with them. The mapping window owns one and shows what it holds; every operation here is one
// thing the person did or one state record of the pad. User-interface thread only.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace PadMap {

// One complete state record of the pad: values of its buttons, hats and axes.
struct PadRecord {
    QList<qint64> buttons;
    QList<qint64> hats;
    QList<qint64> axes;
};

// Axis distances from rest, in the device helper's units: shown as active beyond kShowAxis,
// assigned beyond kAssignAxis, released within kReleaseAxis.
constexpr qint64 kShowAxis = 16000;
constexpr qint64 kAssignAxis = 20000;
constexpr qint64 kReleaseAxis = 8000;
// The record that gives the resting position after a pad is chosen.
constexpr int kRestRecord = 4;
// An input still held this long after it was taken becomes part of the resting position.
constexpr double kReleaseWaitUs = 3'000'000;
// The note for a step that needs a controller while none is chosen.
inline const QString kPickFirst = QStringLiteral("Pick a controller first.");

struct MapSession {
    MapSession();

    // Set by the window: the picture style, whether a controller is chosen, FS-UAE's button-2
    // target, and the label of the keyboard key chosen for button 2 ("" for none).
    int style = 0;
    bool padChosen = false;
    QString buttonTwo = QStringLiteral("west_button");
    QString keyLabel;

    QStringList maps; // per target, its controller input; "" for none
    int step = -1; // the target asked for; -1 for none
    bool mapping = false;
    bool redoOne = false;
    bool waitRelease = false;
    bool mapChanged = false;

    PadRecord current;
    PadRecord rest;
    bool hasRest = false;
    int snapshots = 0;
    QSet<QString> activeNow;
    QString activeSig;
    QString lastInput;
    double waitSince = 0;

    QString prompt;
    QString note;

    // A controller was chosen: everything of the last one forgotten but the current values.
    void ResetForPad();
    // After a saved mapping was (or was not) loaded: a run starts at once without one.
    void BeginPad(bool loaded);

    void Assign(int k, const QString& input, double nowUs);
    void NextStep(int k);
    void GoToStep(int k);
    void Deselect();
    void Skip();
    void Back();
    void ClearOne();
    void StartOver();
    void MapPressed();

    // One state record: whether the picture must redraw (the inputs active now changed) and whether
    // the whole window must refresh (rest taken, input taken).
    struct Change {
        bool repaint = false;
        bool refresh = false;
    };
    Change Snapshot(const PadRecord& record, double nowUs);
    QString ActiveInput() const;
    bool IsActive(const QString& input) const;

    // The prompt and note that follow from the state (the window's one refresh).
    void Refresh();
    bool ClearOneEnabled() const;
    QString MapCaption() const;
    bool MapEnabled() const;
    bool ButtonTwoOnPad() const;
    QString KeyNote() const;
    bool TargetActive(int target) const;

private:
    void AutoFill(int k, const QString& input);
    void TakeRest();
    bool UpdateActiveNow();
    bool AnyEmpty() const;
    void GiveIfFree(const QString& target, const QString& input);
};

} // namespace PadMap
