#pragma once

// Puts the interface font on the main window's controls. Each control keeps the size and weight it
// was built with as its base: the chosen text size moves every base by the same number of points
// (12 points being the reference), and "each part's own size" gives the bases back.

#include <QHash>
#include <QObject>

class ControlFonts : public QObject {
public:
    // Labels, push buttons, pop-up menus, text fields, text areas and list boxes take the font;
    // other objects, and `keepAside` (the custom settings text area), are left alone.
    void ApplyFont(QObject* ctrl, const QObject* keepAside = nullptr);

    // The size a control of `base` points gets under the chosen size; 0 stands for the platform default.
    static double SizeFor(double base, int chosen);

private:
    void Forget(const QObject* ctrl);

    QHash<const QObject*, double> OrigSizes; // base size in points, 0 for the platform default
    QHash<const QObject*, bool> OrigBold;
};
