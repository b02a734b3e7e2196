#pragma once

// The custom colours window: a built-in look (the base) with some of its colour roles replaced by the
// user's colours. Every change is loaded into the theme at once as the theme "custom" and handed to
// the preview; no setting changes before Save, and Cancel or the close box bring the stored theme back.

#include "windows/ColourPalette.h"

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QRect>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class CustomColoursWindow : public QDialog {
public:
    explicit CustomColoursWindow(QWidget* parent);

    // Shows the window modally; true when the user saved. On return the theme holds the saved custom
    // theme or the theme of the setting `appearance`.
    bool Edit(const std::function<void()>& preview);

    // The overrides in the setting's form: Role=RRGGBB items in role order joined by ";".
    QString OverText() const;
    // Role of the selected row; empty for none.
    QString Role() const;
    void SetColor(const QColor& colour);
    void SelectRole(int row);
    void PickBase(const QString& id);
    void BackOne();
    void BackAll();
    void UseHex(const QString& text);
    void Save();
    // Where the window tells the user of a refused text; a message box unless replaced.
    std::function<void(const QString&)> Tell;

    QString Base() const { return base; }
    QString RoleText() const;
    QString HexText() const;
    QString PaletteTip() const;
    const ColourPalette& Palette() const { return palette; }
    // A group title of the palette as it is painted: in its font, at its place on the palette.
    struct PaintedTitle {
        QString text;
        QFont font;
        QRect place;
    };
    QList<PaintedTitle> PaletteTitles() const;
    // The palette's mouse: a click picks, a move sets the tooltip.
    void PalettePress(int x, int y);
    void PaletteMove(int x, int y);

private:
    void Build();
    void FirstFill();
    void ApplyNow();
    void ShowChosen();
    void PaintPalette(QPainter& g) const;

    std::function<void()> preview;
    QHash<QString, QString> over; // by role name, lower case: the colour text as given
    QString base;
    bool saved = false;
    QColor dlgInk;
    QStringList roles;
    QStringList roleText;
    QStringList baseIds;
    ColourPalette palette;
    int hoverIndex = -1;
    QTreeWidget* roleList = nullptr;
    QComboBox* basePop = nullptr;
    QWidget* pal = nullptr;
    QWidget* big = nullptr;
    QLabel* roleLabel = nullptr;
    QLineEdit* hexBox = nullptr;
};
