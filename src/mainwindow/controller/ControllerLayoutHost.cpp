/*
 * Gives the panel layout its access to controls, window geometry, page state and the layout passes
 * of other parts. Calls that name a control go through Widget, which may give null; getters then
 * return a default and setters do nothing. Window rectangles are in content terms: FrameExtra is
 * the difference between window and content, left out when a rectangle is read and added back when
 * one is written. Much of the rest passes straight to the controller or one of its parts.
 */
#include "mainwindow/controller/ControllerLayoutHost.h"

#include "app/ScreenFit.h"
#include "appearance/ButtonCaptions.h"
#include "appearance/LabelFit.h"
#include "appearance/Theme.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/layoutedit/LayoutEditor.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/TabGeometry.h"
#include "mainwindow/pages/widgets/Anchors.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/social/Friends.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

// The controller is both the QObject parent and the target of the calls below. QObject deletes its
// children in its own destructor, when the controller's members are already gone, so nothing here
// may be called that late.
ControllerLayoutHost::ControllerLayoutHost(MainController& controller)
    : QObject(&controller)
    , c(controller)
{
}

// Look the control up for each use and do not keep the pointer, since the game list can be a
// different widget after the page changes its result list.
QWidget* ControllerLayoutHost::Widget(Ctl control) const
{
    // The game list is whichever result list the page shows; every other control is named once, when built.
    if (control == Ctl::GameList)
        return c.Ui().GameList;
    return c.Shell().Control(control);
}

bool ControllerLayoutHost::Exists(Ctl control) const
{
    return Widget(control) != nullptr;
}

QRect ControllerLayoutHost::Rect(Ctl control) const
{
    // The rectangle is relative to the control's parent, as SetRect expects it.
    const QWidget* widget = Widget(control);
    return widget ? widget->geometry() : QRect();
}

void ControllerLayoutHost::SetRect(Ctl control, const QRect& rect)
{
    if (QWidget* widget = Widget(control))
        widget->setGeometry(rect);
}

bool ControllerLayoutHost::Visible(Ctl control) const
{
    const QWidget* widget = Widget(control);
    // isHidden tells only whether this control itself is hidden. isVisible would also be false
    // while a parent or the window is not shown, and the layout would then take wanted controls
    // for absent ones.
    return widget && !widget->isHidden();
}

void ControllerLayoutHost::SetVisible(Ctl control, bool visible)
{
    if (QWidget* widget = Widget(control))
        widget->setVisible(visible);
}

void ControllerLayoutHost::SetAlignment(Ctl control, Qt::Alignment alignment)
{
    QWidget* widget = Widget(control);
    // Vertical centring is added here, so callers pass only the horizontal part: AlignRight
    // becomes AlignRight with AlignVCenter. Controls other than labels and line edits are left as
    // they are.
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setAlignment(alignment | Qt::AlignVCenter);
    else if (auto* field = qobject_cast<QLineEdit*>(widget))
        field->setAlignment(alignment | Qt::AlignVCenter);
}

double ControllerLayoutHost::FontSize(Ctl control) const
{
    const QWidget* widget = Widget(control);
    // Qt sets WA_SetFont once a widget is given a font of its own. Without it the font is
    // inherited, and 0 says that the control has no size of its own.
    if (!widget || !widget->testAttribute(Qt::WA_SetFont))
        return 0;
    return widget->font().pointSizeF();
}

void ControllerLayoutHost::SetFontSize(Ctl control, double points)
{
    QWidget* widget = Widget(control);
    // A size of 0, as FontSize gives for an inherited font, changes nothing, so a value read there
    // can be handed back here. Qt also requires a point size above zero.
    if (!widget || points <= 0)
        return;
    // The count reads whole beside the tabs: its size is the largest it may take.
    if (control == Ctl::CountLabel) {
        LabelFit::SetLargest(qobject_cast<QLabel*>(widget), points);
        return;
    }
    // Starting from the present font keeps its family and weight. After setFont the control counts
    // as having its own font, so FontSize reports this size from then on.
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
}

QFont ControllerLayoutHost::Font(Ctl control) const
{
    const QWidget* widget = Widget(control);
    // A control that does not exist is answered with the theme's font, so text can be measured
    // before the control is built.
    return widget ? widget->font() : ThemeFont();
}

QString ControllerLayoutHost::Text(Ctl control) const
{
    const QWidget* widget = Widget(control);
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return field->text();
    // Other kinds of control, combo boxes among them, and missing ones give an empty text.
    return {};
}

// Menus answer with their size hint, buttons with the width of their caption and line edits with
// the room their hint needs. 0 means that the control sets no lower limit, which also covers a
// missing control, because qobject_cast passes null through.
int ControllerLayoutHost::LeastWidth(Ctl control) const
{
    if (const auto* menu = qobject_cast<const QComboBox*>(Widget(control)))
        return menu->sizeHint().width();
    if (const auto* button = qobject_cast<const QPushButton*>(Widget(control)))
        return ButtonCaptions::CaptionW(button, button->text());
    const auto* field = qobject_cast<const QLineEdit*>(Widget(control));
    if (!field || field->placeholderText().isEmpty())
        return 0;
    // The hint, the field's margins and frame, and the two pixels the field keeps on each side.
    const QMargins text = field->textMargins();
    const QMargins contents = field->contentsMargins();
    // A field drawn without a frame takes no frame width, whatever the style would use.
    const int frame
        = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) : 0;
    // A hint 100 pixels wide in a field with no margins and a frame of 1 gives 100 + 2 * (1 + 2) +
    // 4 = 110; without the frame it is 108.
    return field->fontMetrics().horizontalAdvance(field->placeholderText()) + text.left() + text.right()
        + contents.left() + contents.right() + 2 * (frame + 2) + 4;
}

// Only combo boxes set a least height; 0 stands for no limit, as in LeastWidth.
int ControllerLayoutHost::LeastHeight(Ctl control) const
{
    const auto* menu = qobject_cast<const QComboBox*>(Widget(control));
    return menu ? menu->sizeHint().height() : 0;
}

int ControllerLayoutHost::ListRowHeight(Ctl control) const
{
    const auto* list = qobject_cast<const ListBox*>(Widget(control));
    return list ? list->DefaultRowHeight() : 0;
}

bool ControllerLayoutHost::ListHasHeader(Ctl control) const
{
    const auto* list = qobject_cast<const ListBox*>(Widget(control));
    return list && list->HasHeading();
}

void ControllerLayoutHost::SetColumnWidths(Ctl control, const QString& widths)
{
    if (auto* list = qobject_cast<ListBox*>(Widget(control)))
        list->SetColumnWidths(widths);
}

void ControllerLayoutHost::Repaint(Ctl control)
{
    if (QWidget* widget = Widget(control))
        widget->update();
}

// With a window of 1000 x 740 around a content of 1000 x 700 this is 0 x 40. It is measured afresh
// at each call, so it follows a menu bar that changes height.
QSize ControllerLayoutHost::FrameExtra() const
{
    if (!c.Shell().Win() || !c.Ui().Content)
        return {};
    return c.Shell().Win()->size() - c.Ui().Content->size();
}

QRect ControllerLayoutHost::WindowRect() const
{
    if (!c.Shell().Win() || !c.Ui().Content)
        return {};
    // Anchored controls follow the content's size before anything is laid out against it.
    if (c.Ui().ControlAnchors)
        c.Ui().ControlAnchors->CatchUp();
    // The position is the window's and the size is the content's. SetWindowRect takes the same
    // mixture, so a rectangle read here can be written back without the window growing.
    return QRect(c.Shell().Win()->geometry().topLeft(), c.Ui().Content->size());
}

QSize ControllerLayoutHost::WindowMinSize() const
{
    // The window's minimum is turned into a minimum for the content: 800 x 600 with 40 of menu bar
    // becomes 800 x 560, which can be compared with the size from WindowRect.
    return c.Shell().Win() ? c.Shell().Win()->minimumSize() - FrameExtra() : QSize();
}

void ControllerLayoutHost::SetWindowRect(const QRect& rect)
{
    // The reverse of WindowRect: a content size of 1000 x 700 with 0 x 40 around it sets a window
    // of 1000 x 740.
    if (c.Shell().Win())
        c.Shell().Win()->setGeometry(QRect(rect.topLeft(), rect.size() + FrameExtra()));
}

QMargins ControllerLayoutHost::WindowFrame() const
{
    const QMainWindow* window = c.Shell().Win();
    if (!window)
        return {};
    // The window's rectangle is its content's size at the window's top left: the menu bar lies below it.
    return ScreenFit::FrameOf(window) + QMargins(0, 0, 0, FrameExtra().height());
}

bool ControllerLayoutHost::WindowFramed() const
{
    const QMainWindow* window = c.Shell().Win();
    // Margins that are all zero count as no frame, and so does a missing window.
    return window && !ScreenFit::FrameOf(window).isNull();
}

std::optional<QRect> ControllerLayoutHost::FirstDisplayArea() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    // The available area leaves out space that the desktop reserves, such as a taskbar. The empty
    // optional above lets the caller tell a missing screen from an empty area.
    return screen->availableGeometry();
}

void ControllerLayoutHost::RepaintWindow()
{
    if (c.Shell().Win())
        c.Shell().Win()->update();
}

void ControllerLayoutHost::FreezeDrawing(bool freeze)
{
    c.Shell().FreezeDrawing(freeze);
}

void ControllerLayoutHost::ClearBgCache()
{
    c.Look().ClearBgCache();
}

bool ControllerLayoutHost::HasBgPicture() const
{
    return c.Look().HasBgPicture();
}

void ControllerLayoutHost::ShowStatus(const QString& text)
{
    c.Shell().ShowStatus(text);
}

QFont ControllerLayoutHost::ThemeFont() const
{
    return Theme::FamilyOn(QApplication::font());
}

double ControllerLayoutHost::OptScale() const
{
    // Asked of the class and not of a page object, so the scale can be had before the options page
    // exists.
    return OptionsPage::BaseScale();
}

QStringList ControllerLayoutHost::TabNames() const
{
    return TabGeometry::Captions();
}

Page ControllerLayoutHost::Mode() const
{
    return c.Shell().CurrentPage();
}

bool ControllerLayoutHost::LayoutUnlocked() const
{
    return c.LayoutUnlocked();
}

bool ControllerLayoutHost::ThumbView() const
{
    return c.Pages().ThumbView();
}

bool ControllerLayoutHost::InLobby() const
{
    return c.Lobby().InLobby();
}

Page ControllerLayoutHost::LobbyTab() const
{
    return c.Lobby().Tab();
}

bool ControllerLayoutHost::LobbyPicking() const
{
    return c.Lobby().Picking();
}

bool ControllerLayoutHost::LobbyBuilt() const
{
    return c.Room().RoomBuilt();
}

bool ControllerLayoutHost::LocalOpen() const
{
    return c.Room().LocalOpen();
}

bool ControllerLayoutHost::FriendsBuilt() const
{
    return c.Social().Built();
}

bool ControllerLayoutHost::TwitchIsSignedIn() const
{
    return c.Twitch().TwitchSignedIn();
}

// The layout editor may be absent. Split bar and grip calls are then dropped, so the layout can
// make them without asking first.
void ControllerLayoutHost::PlaceSplitBar(const QString& name, const QRect& rect, bool visible)
{
    if (c.LayoutEdit())
        c.LayoutEdit()->PlaceSplitBar(name, rect, visible);
}

void ControllerLayoutHost::HideSplitBar(const QString& name)
{
    if (c.LayoutEdit())
        c.LayoutEdit()->HideSplitBar(name);
}

void ControllerLayoutHost::SyncStopButton()
{
    c.Running().SyncStopButton();
}

void ControllerLayoutHost::LayoutLobby()
{
    c.Room().LayoutLobby();
}

void ControllerLayoutHost::LayoutLocal()
{
    c.Room().LayoutLocal();
}

void ControllerLayoutHost::PlaceBoxGrips(const QString& area)
{
    if (c.LayoutEdit())
        c.LayoutEdit()->PlaceBoxGrips(area);
}

void ControllerLayoutHost::RepaintGrips()
{
    if (c.LayoutEdit())
        c.LayoutEdit()->RepaintGrips();
}

void ControllerLayoutHost::UpdateGridScroll()
{
    c.UpdateGridScroll();
}

void ControllerLayoutHost::LayoutOptions()
{
    c.LayoutOptions();
}

void ControllerLayoutHost::LayoutFriends()
{
    c.Social().LayoutFriends();
}

void ControllerLayoutHost::LayoutToast()
{
    c.Social().LayoutToast();
}

void ControllerLayoutHost::SizeHealthBar()
{
    c.Servers().SizeHealthBar();
}

void ControllerLayoutHost::ShowBigPicture()
{
    c.ShowBigPicture();
}

void ControllerLayoutHost::SyncCovered()
{
    c.Room().SyncCovered();
}

void ControllerLayoutHost::SyncFriendsArea()
{
    c.Social().SyncFriendsArea();
}
