// The picture box: the game's picture, the arrows row with the picture label, and the title row with
// the favourite and similar buttons, the title and, by `ver_where`, the versions chooser.

#include "mainwindow/layout/PanelLayout.h"

#include "app/App.h"

#include <algorithm>

namespace {

constexpr int kTitleLine = 28;
constexpr int kArrowsRow = 28;
constexpr int kLeastPicture = 20;
constexpr int kPictureGap = 4;
constexpr int kVersionMenuWidest = 360;
constexpr int kSymbolButtonWidth = 30;

} // namespace

void PanelLayout::PlaceTitleRow(int x, int t, int w)
{
    LAST_STEP("MainController.PlaceTitleRow");
    if (!BoxHidden(QStringLiteral("S"))) {
        // The two symbol buttons widen with a large text size.
        for (const Ctl button : {Ctl::FavButton, Ctl::SimilarButton})
            Set(button, {.width = std::max(kSymbolButtonWidth, host.LeastWidth(button))});
        const int favWidth = host.Exists(Ctl::FavButton) ? host.Rect(Ctl::FavButton).width() : 0;
        Set(Ctl::FavButton, {.left = x, .top = t + 1});
        Set(Ctl::SimilarButton, {.left = x + favWidth + 4, .top = t + 1});
        const QRect similar = host.Exists(Ctl::SimilarButton) ? host.Rect(Ctl::SimilarButton) : QRect();
        const int titleLeft = similar.left() + similar.width() + 8;
        Set(Ctl::TitleLabel, {.left = titleLeft, .width = x + w - titleLeft});
    } else {
        Set(Ctl::TitleLabel, {.left = x, .width = w});
    }
    Set(Ctl::TitleLabel, {.top = t + 3});

    const QString where = VerWhere().toLower();
    if (where == QLatin1String("chips"))
        Set(Ctl::VerChips, {x, t + kTitleLine, w, 24});
    else if (where == QLatin1String("menu"))
        Set(Ctl::VersionMenu, {.left = x, .top = t + kTitleLine, .width = std::min(w, kVersionMenuWidest)});
}

void PanelLayout::PlacePicture(int x, int t, int w, int h)
{
    LAST_STEP("MainController.PlacePicture");
    // A hidden picture box keeps only its title row; box hiding hides the rest where it stands.
    if (BoxHidden(QStringLiteral("1"))) {
        PlaceTitleRow(x, t, w);
        return;
    }
    const int pictureHeight = std::max(kLeastPicture, h - PicFixedH());
    const bool arrowsShown = !BoxHidden(QStringLiteral("A"));
    const QStringList order = SubOrder(QStringLiteral("1"));
    int y = t;
    auto placeSubParts = [&](const QString& edge) {
        for (const QString& id : order) {
            if (LayBlue(id) != edge)
                continue;
            if (id == QLatin1String("pn") && arrowsShown) {
                Set(Ctl::PrevButton, {.left = x, .top = y + 2});
                const int nextWidth = host.Exists(Ctl::NextButton) ? host.Rect(Ctl::NextButton).width() : 0;
                Set(Ctl::NextButton, {.left = x + w - nextWidth, .top = y + 2});
                Set(Ctl::ShotLabel, {.left = x + 48, .top = y + 4, .width = w - 96});
                y += kArrowsRow;
            } else if (id == QLatin1String("pt")) {
                PlaceTitleRow(x, y, w);
                y += TitleRowH();
            }
        }
    };
    placeSubParts(QStringLiteral("t"));
    Set(Ctl::Shot, {x, y, w, pictureHeight});
    y += pictureHeight + kPictureGap;
    placeSubParts(QStringLiteral("b"));
}
