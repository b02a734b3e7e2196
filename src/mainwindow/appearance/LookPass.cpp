// The theme pass over the main window, the theme menu, the interface font and the button shape.

#include "app/App.h"
#include "appearance/Controls.h"
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"
#include "core/Prefs.h"
#include "mainwindow/appearance/LookRules.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/shell/CaptionTip.h"
#include "mainwindow/shell/SaveNotice.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include <climits>

namespace {

// Starts from the control's present palette, so other roles stay. The Disabled group is left
// alone, and a disabled control keeps its own look.
void PassColour(QWidget* control, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    control->setPalette(palette);
}

// Expects the role in lower case, as ApplyToControl passes it. An unknown or empty role gets the
// normal ink.
QColor LabelInk(const QString& role)
{
    if (role == QLatin1String("muted"))
        return Theme::Muted();
    if (role == QLatin1String("accent"))
        return Theme::Heading();
    if (role == QLatin1String("warn"))
        return Theme::Warn();
    // A fixed grey that does not follow the theme.
    if (role == QLatin1String("hint"))
        return QColor(0x70, 0x70, 0x70);
    return Theme::Ink();
}

// A text area's background and text by role; nothing for the roles that keep their colours.
bool AreaColours(const QString& role, QColor& base, QColor& text)
{
    if (role == QLatin1String("deep")) {
        base = Theme::Deep();
        text = Theme::DeepInk();
    } else if (role == QLatin1String("band")) {
        base = Theme::Band();
        text = Theme::Ink();
    } else if (role == QLatin1String("entry")) {
        base = Theme::Panel();
        text = Theme::Ink();
    } else {
        // Both colours are left as they came, so the caller has to test the result before using
        // them.
        return false;
    }
    return true;
}

} // namespace

// Only prepares the timers without starting them. The host is kept by reference and has to outlive
// the look.
MainLook::MainLook(LookHost& host)
    : host(host)
{
    scrollerTimer.setInterval(scrollerMs);
    connect(&scrollerTimer, &QTimer::timeout, this, &MainLook::OnScrollerTick);
    hoverTimer.setInterval(hoverMs);
    connect(&hoverTimer, &QTimer::timeout, this, &MainLook::OnHoverTick);
}

void MainLook::ApplyTheme()
{
    LAST_STEP("MainController.ApplyTheme");
    QWidget* surface = host.Surface();
    if (!surface)
        return;
    // The filter paints the picture on the surface, so a new surface has to be hooked before it is
    // first shown with one.
    if (hooked != surface) {
        surface->installEventFilter(this);
        hooked = surface;
    }
    // Has to come before SeeAlpha, which would otherwise return the strength of the former
    // settings. The value is then worked out once and handed to each control.
    BgChanged();
    const int alpha = SeeAlpha();
    Theme::SetSeeThrough(alpha > 0);
    QColor fill;
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, BgFill(fill) ? fill : Theme::Bg());
    surface->setPalette(palette);
    // With a picture the window paints all of itself from the cached background: nothing is filled
    // under it first.
    const bool picture = !bgPicture.isNull();
    // Without a picture both switches go back, and Qt fills the surface with the Window colour set
    // above.
    surface->setAutoFillBackground(!picture);
    surface->setAttribute(Qt::WA_OpaquePaintEvent, picture);
    const QList<QWidget*> controls = Theme::Controls(surface);
    for (QWidget* control : controls)
        ApplyToControl(control, alpha);
    // Stands after the control pass, which sets the content of each QTextEdit again as plain text
    // and would undo styling done earlier.
    host.StyleNoteLinks();
    ApplyScrollMode();
    surface->update();
}

void MainLook::ApplyToControl(QWidget* control, int alpha)
{
    fonts.ApplyFont(control, host.FontAside());
    const QString role = host.RoleOf(control).toLower();
    const Theme::ControlKind kind = Theme::KindOf(control);
    switch (kind) {
    case Theme::ControlKind::Label: {
        // Over a picture a label leaves its ground unpainted so that the window shows through. A
        // hint label keeps its solid ground.
        const bool transparent = alpha > 0 && role != QLatin1String("hint");
        control->setAutoFillBackground(!transparent);
        PassColour(control, QPalette::Window, Theme::Bg());
        PassColour(control, QPalette::WindowText, LabelInk(role));
        break;
    }
    case Theme::ControlKind::TextField:
        PassColour(control, QPalette::Base, Theme::EntryColor());
        PassColour(control, QPalette::Text, Theme::EntryInk());
        break;
    case Theme::ControlKind::TextArea: {
        QColor base;
        QColor text;
        const bool coloured = AreaColours(role, base, text);
        if (auto* area = qobject_cast<QTextEdit*>(control)) {
            // Formatted text carries its own colours, which a new palette does not reach. The
            // content is therefore read first and set again as plain text after the palette, which
            // also resets the undo history. This happens for roles without colours of their own
            // too.
            const QString content = area->toPlainText();
            if (coloured) {
                PassColour(control, QPalette::Base, base);
                PassColour(control, QPalette::Text, text);
            }
            area->setPlainText(content);
        } else if (coloured) {
            PassColour(control, QPalette::Base, base);
            PassColour(control, QPalette::Text, text);
        }
        break;
    }
    default:
        // No palette is set for these kinds; they are only asked to redraw.
        control->update();
        break;
    }
    if (kind == Theme::ControlKind::ListBox || kind == Theme::ControlKind::TextArea
        || kind == Theme::ControlKind::ScrollBar)
        Theme::Scrollbars(control);
    if (auto* menu = qobject_cast<QComboBox*>(control))
        CaptionTip::Keep(menu);
}

void MainLook::MarkThemesMenu()
{
    if (!themesMenu)
        return;
    const QStringList ids = Theme::IDs();
    for (QAction* item : themesMenu->actions()) {
        const QString tag = item->data().toString();
        // Separators have no tag and are passed over, even though "-" can be among the ids.
        if (!tag.isEmpty() && ids.contains(tag, Qt::CaseInsensitive))
            item->setChecked(tag.compare(Theme::ID(), Qt::CaseInsensitive) == 0);
    }
}

// Shows the theme as it now stands in Theme, without loading or saving one. The final repaint
// draws at once instead of waiting for the event loop.
void MainLook::ThemeApply()
{
    LAST_STEP("MainController.ThemeApply");
    MarkThemesMenu();
    ApplyTheme();
    if (host.Surface())
        host.Surface()->repaint();
}

void MainLook::OpenThemeEditor()
{
    LAST_STEP("MainController.OpenThemeEditor");
    // The host can apply the theme through the callback as often as it likes; the call below
    // applies it once more after the return, whether or not the callback ran.
    host.EditCustomTheme([this] { ThemeApply(); });
    ThemeApply();
}

bool MainLook::OnThemeMenu(const QString& tag)
{
    LAST_STEP("MainController.OnThemeMenu");
    if (tag.isEmpty())
        return true;
    if (tag.compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0) {
        // The editor opens from the event loop, after the menu's signal has returned. With this as
        // context, the call is dropped if the look is destroyed first.
        QTimer::singleShot(1, this, &MainLook::OpenThemeEditor);
        return true;
    }
    const bool saved = Prefs::Write(QStringLiteral("appearance"), tag);
    // The tag is loaded directly, so the chosen theme is shown even when saving it failed. The
    // marks come after, as they compare with Theme::ID().
    Theme::Load(tag);
    MarkThemesMenu();
    ApplyTheme();
    TellIfNotSaved(saved);
    return true;
}

void MainLook::TellIfNotSaved(bool saved)
{
    SayIfNotSaved(host, saved, QStringLiteral("The appearance could not be saved"));
}

// Buttons.

void MainLook::ShapeButtons()
{
    captions.ShapeButtons(host.Surface());
}

bool MainLook::OnRoundMenu()
{
    LAST_STEP("MainController.OnRoundMenu");
    const bool saved = Theme::SwitchRoundButtons();
    const bool squared = Theme::Squared();
    // The mark follows the state Theme reports, not the flip Qt made on the click.
    if (roundItem)
        roundItem->setChecked(!squared);
    if (QWidget* surface = host.Surface()) {
        // Colours and fonts stay as they are, so a redraw of the controls of kind Other is enough
        // and no full ApplyTheme pass is run.
        for (QWidget* control : Theme::Controls(surface))
            if (Theme::KindOf(control) == Theme::ControlKind::Other)
                control->update();
        ShapeButtons();
        surface->update();
    }
    TellIfNotSaved(saved);
    return true;
}

// Fonts.

void MainLook::MarkFontMenus()
{
    if (!fontMenu)
        return;
    for (QAction* item : fontMenu->actions())
        item->setChecked(LookRules::FontMark(item->data().toString(), Theme::FontName(), Theme::FontBold()));
    if (!sizeMenu)
        return;
    const int fitting = FittingSize();
    for (QAction* item : sizeMenu->actions()) {
        item->setChecked(LookRules::SizeMark(item->data().toString(), Theme::FontSize()));
        // Tag 0 and the separators both read as 0 and keep their captions.
        if (const int size = item->data().toInt(); size > 0)
            item->setText(LookRules::SizeCaption(size, fitting));
    }
}

// ScreenRoom, when set, supplies the room in place of a real screen.
int MainLook::FittingSize() const
{
    if (ScreenRoom)
        return LookRules::LargestFittingSize(ScreenRoom());
    const QWidget* surface = host.Surface();
    const QScreen* screen = surface ? surface->screen() : QGuiApplication::primaryScreen();
    // Without a screen there is no limit to compare with, so the largest int stands for one.
    if (!screen)
        return INT_MAX;
    QSize room = screen->availableGeometry().size();
    if (surface) {
        const QWidget* window = surface->window();
        // Takes off what the frame adds: a frame of 1208 by 798 around a window of 1200 by 760
        // turns 1920 by 1040 into 1912 by 1002.
        room -= window->frameGeometry().size() - window->geometry().size();
    }
    return LookRules::LargestFittingSize(room);
}

bool MainLook::OnFontMenu(const QString& tag)
{
    LAST_STEP("MainController.OnFontMenu");
    if (tag.isEmpty())
        return true;
    // The tag bold flips the weight Theme has now; any other tag is saved as the font's name.
    const bool saved = tag.compare(QLatin1String("bold"), Qt::CaseInsensitive) == 0
        ? Prefs::Write(
            QStringLiteral("ui_font_bold"), Theme::FontBold() ? QStringLiteral("0") : QStringLiteral("1"))
        : Prefs::Write(QStringLiteral("ui_font"), tag);
    FontChanged();
    TellIfNotSaved(saved);
    return true;
}

bool MainLook::OnSizeMenu(const QString& tag)
{
    LAST_STEP("MainController.OnSizeMenu");
    if (tag.isEmpty())
        return true;
    const bool saved = Prefs::Write(QStringLiteral("ui_font_size"), tag);
    FontChanged();
    // Asked after FontChanged, because Theme::FontSize() has the new value only then. A size that
    // is too large stays in force and only brings a message.
    if (const QString tooLarge = LookRules::SizeTooLarge(Theme::FontSize(), FittingSize());
        !tooLarge.isEmpty())
        host.ShowStatus(tooLarge);
    TellIfNotSaved(saved);
    return true;
}

// The font is loaded first because the marks and the theme pass read it from Theme. The layout
// comes last, when the controls already have their new fonts.
void MainLook::FontChanged()
{
    LAST_STEP("MainController.FontChanged");
    Theme::LoadFont();
    MarkFontMenus();
    ApplyTheme();
    host.Relayout();
}
