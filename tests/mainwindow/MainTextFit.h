#pragma once

// The whole text-fit check over the main window as it stands: every text fits and every fixed caption
// and menu item shows whole, but for the game's name, the status line and the FS-UAE folder's path on
// the Options page, which show texts of any length with the whole in their tooltips; the controller and
// server menus list devices and servers by their names and rows that act, and their opened lists show those
// whole.

#include "mainwindow/controller/MainController.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/shell/CaptionTip.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/social/Friends.h"
#include "support/ShellFixture.h"
#include "support/TextFitCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QPointer>
#include <QTextEdit>

#include <functional>

inline QStringList MainNotWhole(MainController& c, const QList<const QWidget*>& readByTip = {})
{
    QList<const QWidget*> free{c.Ui().TitleLabel.data(), c.Shell().StatusLabel()};
    free += readByTip;
    if (c.OptionsPanel())
        free.append(c.OptionsPanel()->Control(OptionCtl::FolderLabel));
    QStringList cut;
    for (QComboBox* menu : {c.Ui().ControllerMenu.data(), c.Ui().HostServerMenu.data()}) {
        if (!menu)
            continue;
        free.append(menu);
        if (menu->isVisible())
            cut += TextFit::CutInList(menu);
    }
    return TextFit::NotWhole(c.Shell().Win(), free) + cut;
}

// The sizes of the whole window the fuller check runs at: the small screens' at 1x (at 1280 x 800 the
// game count beside the tabs is the first thing the header gives up), and the 2560 x 1600 screen's at
// twice the scale.
inline QList<QSize> SmallWindows()
{
    if (qApp->devicePixelRatio() > 1)
        return {QSize(1280, 800)};
    return {QSize(1024, 768), QSize(1280, 800), QSize(1366, 768)};
}

// Makes the whole main window, menu bar and all, this size, and waits for its layout.
inline bool MainWindowSize(const ShellFixture& shell, QSize size)
{
    MainController& c = shell.Controller();
    const QSize around = shell.window->size() - c.Ui().Content->size();
    return shell.Resize(size - around)
        && ShellFixture::WaitFor([&] { return !c.Layout()->ResizeWaiting(); }, 5'000);
}

// The fuller check of the main window as it stands: every text whole as MainNotWhole asks, what the
// controls paint (button captions, placeholders, tabs) whole, a cell or card that shows a name cut
// carrying the whole as its tooltip, no button shortened from its caption in `captions`, check boxes
// level, no two cards reading the same, every control inside the window, and no shown control over
// another but the invitation notice's panel under its own parts.
// With PELLOQUIN_SCREENSHOTS set, a picture of the window lands there as <name>.png.
// Controls in `readByTip` may show their text ending in "…" with the whole as their tooltip.
inline QStringList MainEveryCut(MainController& c, const QHash<const QPushButton*, QString>& captions,
    const QString& name, const QList<const QWidget*>& readByTip = {})
{
    QApplication::processEvents();
    QMainWindow* win = c.Shell().Win();
    QList<const QWidget*> free{c.Ui().TitleLabel.data(), c.Shell().StatusLabel(),
        c.Ui().ControllerMenu.data(), c.Ui().HostServerMenu.data()};
    free += readByTip;
    if (c.OptionsPanel())
        free.append(c.OptionsPanel()->Control(OptionCtl::FolderLabel));
    Friends& social = c.Social();
    const QList<QList<const QWidget*>> groups{QList<const QWidget*>{
        c.Shell().Control(Ctl::ToastBg), social.ToastLabel(), social.ToastJoin(), social.ToastLater()}};
    TextFit::Keep(win, name);
    QStringList cut = MainNotWhole(c, readByTip) + TextFit::CutButtons(win) + TextFit::CutPainted(win, free)
        + TextFit::ShortenedButtons(win, captions) + TextFit::Unlevel(win) + TextFit::Covered(win, groups)
        + TextFit::Outside(win);
    cut += TextFit::HalfLines(c.Ui().FactsArea) + TextFit::HalfLines(c.Ui().NotesArea);
    QStringList titles;
    for (const CatGamePtr& game : c.Results().Shown())
        titles << game->TitleName;
    if (c.Ui().Grid && c.Ui().Grid->isVisible())
        cut += TextFit::SameCutTitles(c.Ui().Grid, titles);
    if (c.Ui().GameList && c.Ui().GameList->isVisible())
        cut += TextFit::SameCutTitles(c.Ui().GameList->viewport(), titles);
    return cut;
}

// The shown controls of the window whose text a person reads whole, if need be by pointing at them: a
// label or check box whose text is whole or ends in "…" with the whole in its tooltip; a pop-up menu whose
// chosen row does so (each of its rows shows so when chosen).
inline QList<const QWidget*> ReadByTip(QWidget* win)
{
    // Gathered first: asking for a tooltip makes and drops tooltip windows among the children.
    QList<QPointer<QWidget>> candidates;
    for (QWidget* control : win->findChildren<QWidget*>()) {
        if (control->window() == win && control->isVisible()
            && (qobject_cast<FitLabel*>(control) || qobject_cast<AmigaCheck*>(control)
                || qobject_cast<QComboBox*>(control)))
            candidates.append(control);
    }
    QList<const QWidget*> read;
    for (QWidget* control : std::as_const(candidates)) {
        if (!control)
            continue;
        bool cut = false;
        QString whole;
        if (const auto* label = qobject_cast<const FitLabel*>(control)) {
            cut = label->Shown() != label->text();
            whole = label->text();
        } else if (const auto* check = qobject_cast<const AmigaCheck*>(control)) {
            cut = check->ShownCaption() != check->Caption();
            whole = check->Caption();
        } else if (const auto* menu = qobject_cast<const QComboBox*>(control)) {
            cut = CaptionTip::Cut(menu);
            whole = menu->currentText();
        }
        if (!cut || TextFit::TipOver(control, control->rect()).contains(whole))
            read.append(control);
    }
    return read;
}

// Shows every page, each list page in each of its views, and runs `look` on each.
inline void EveryPageAndView(MainController& c, const std::function<void(Page, int)>& look)
{
    for (const Page page : {Page::Play, Page::Join, Page::Host, Page::Friends, Page::Options}) {
        c.SetMode(page);
        const int views = IsListPage(page) ? c.Ui().ViewMenu->count() : 1;
        for (int view = 0; view < views; ++view) {
            if (IsListPage(page))
                c.Ui().ViewMenu->setCurrentIndex(view);
            look(page, view);
        }
        if (IsListPage(page))
            c.Ui().ViewMenu->setCurrentIndex(0);
    }
}

// Where the tab bar stands now, in words, when it is not where it was: it stays at one place on every
// page. Empty when it has not moved.
inline QString TabsMoved(MainController& c, QPoint was)
{
    const QPoint now = c.Ui().TabBar->pos();
    if (now == was)
        return {};
    return QStringLiteral("the tab bar moved from %1,%2 to %3,%4")
        .arg(was.x())
        .arg(was.y())
        .arg(now.x())
        .arg(now.y());
}
