/*
 * Applies the theme's font while keeping each control's size relative to the others. The original
 * size and boldness are recorded on first sight, and later calls start from that record, so
 * repeated changes do not add up.
 */
#include "appearance/ControlFonts.h"

#include "appearance/Controls.h"
#include "appearance/Theme.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

double ControlFonts::SizeFor(double base, int chosen)
{
    if (chosen <= 0)
        return base;
    if (base <= 0)
        return chosen;
    // Sizes shift around a base of 12: chosen 14 with base 9 gives 11, and chosen 10 with base 8
    // gives 7, the least allowed.
    return std::max(7.0, chosen + base - 12);
}

void ControlFonts::ApplyFont(QObject* ctrl, const QObject* keepAside)
{
    if (!ctrl || ctrl == keepAside)
        return;
    auto* control = qobject_cast<QWidget*>(ctrl);
    if (!OrigSizes.contains(ctrl)) {
        const Theme::ControlKind kind = Theme::KindOf(ctrl);
        // What is recorded has passed this test, so control is not null further down.
        if (!control || kind == Theme::ControlKind::Other || kind == Theme::ControlKind::ScrollBar)
            return;
        // A control that never had a font of its own shows the platform's default size.
        const double own = control->testAttribute(Qt::WA_SetFont) ? control->font().pointSizeF() : 0;
        OrigSizes.insert(ctrl, std::max(0.0, own));
        OrigBold.insert(ctrl, control->font().bold());
        connect(ctrl, &QObject::destroyed, this, &ControlFonts::Forget);
    }
    const QFont platform = QApplication::font(control);
    QFont font = control->font();
    font.setFamilies(
        Theme::FontName() == QLatin1String("System") ? platform.families() : QStringList{Theme::FontName()});
    const double size = SizeFor(OrigSizes.value(ctrl), Theme::FontSize());
    // A platform font set in pixels reports no point size, hence the last branch.
    if (size > 0)
        font.setPointSizeF(size);
    else if (platform.pointSizeF() > 0)
        font.setPointSizeF(platform.pointSizeF());
    else
        font.setPixelSize(platform.pixelSize());
    font.setBold(OrigBold.value(ctrl) || Theme::FontBold());
    control->setFont(font);
}

void ControlFonts::Forget(const QObject* ctrl)
{
    OrigSizes.remove(ctrl);
    OrigBold.remove(ctrl);
}
