/*
 * Dresses a whole window in the theme. ApplyTo collects the controls once and hands the same list
 * to each pass: scroll bars if the preference allows, then button shapes, then colours. KindOf
 * picks the treatment, and kinds without a case keep their palette.
 */
#include "appearance/Controls.h"
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"

#include "core/Prefs.h"

#include <QAbstractItemView>
#include <QPushButton>

namespace Theme {

namespace {

// Active and inactive looks take the colour; a disabled control keeps its greyed look.
void SetColour(QWidget* control, QPalette::ColorRole role, const QColor& colour)
{
    // Works on a copy of the control's own palette, so its other roles stay as they were.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    control->setPalette(palette);
}

void ApplyScrollMode(const QList<QWidget*>& controls)
{
    // Case does not matter here, so "None" counts as well; an unset preference means "always".
    const bool none = Prefs::Read(QStringLiteral("scrollbars_show"), QStringLiteral("always"))
                          .compare(QLatin1String("none"), Qt::CaseInsensitive)
        == 0;
    for (QWidget* control : controls) {
        switch (KindOf(control)) {
        case ControlKind::ListBox:
            // Only the choice "none" touches the policy; with another choice the list box keeps
            // the one it has.
            if (none)
                static_cast<QAbstractScrollArea*>(control)->setVerticalScrollBarPolicy(
                    Qt::ScrollBarAlwaysOff);
            Scrollbars(control);
            break;
        case ControlKind::TextArea: {
            auto* area = static_cast<QAbstractScrollArea*>(control);
            // An area whose vertical bar is already switched off is left that way, even when the
            // choice would show bars.
            if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                TextBar(area, !none, true);
            Scrollbars(control);
            break;
        }
        case ControlKind::ScrollBar:
            Scrollbars(control);
            break;
        default:
            break;
        }
    }
}

void ApplyColours(QWidget* window, const QList<QWidget*>& controls)
{
    // A child widget paints its palette's Window colour only with this set.
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Bg());
    window->setPalette(palette);
    for (QWidget* control : controls) {
        const ControlKind kind = KindOf(control);
        switch (kind) {
        case ControlKind::Label:
            SetColour(control, QPalette::WindowText, Ink());
            break;
        case ControlKind::TextField:
            SetColour(control, QPalette::Base, EntryColor());
            SetColour(control, QPalette::Text, EntryInk());
            break;
        case ControlKind::TextArea:
            // Text without colours of its own follows the palette, so what the area holds takes `Ink`.
            SetColour(control, QPalette::Base, Panel());
            SetColour(control, QPalette::Text, Ink());
            break;
        default:
            break;
        }
        // Also runs when "scrollbars_others" is off and ApplyScrollMode was skipped, so these
        // controls reach Scrollbars either way.
        if (kind == ControlKind::ListBox || kind == ControlKind::TextArea || kind == ControlKind::ScrollBar)
            Scrollbars(control);
    }
}

} // namespace

void ApplyTo(QWidget* window)
{
    if (!window)
        return;
    const QList<QWidget*> controls = Controls(window);
    // Counts as on until the user has chosen.
    if (Prefs::Read(QStringLiteral("scrollbars_others"), QStringLiteral("1")) == QLatin1String("1"))
        ApplyScrollMode(controls);
    // KindOf is what makes the cast to QPushButton valid, so the test must come first.
    for (QWidget* control : controls)
        if (KindOf(control) == ControlKind::PushButton)
            ButtonShape(static_cast<QPushButton*>(control));
    ApplyColours(window, controls);
}

} // namespace Theme
