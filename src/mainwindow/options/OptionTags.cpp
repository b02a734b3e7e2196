// The name-tag field's lock and the attention frames of the first-run marks.

#include "app/App.h"
#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "mainwindow/options/OptionHost.h"
#include "mainwindow/options/OptionPanel.h"
#include "options/NameTags.h"

#include <QLineEdit>
#include <QPainter>

namespace OptionTagsFile {

const QColor kAttention(224, 48, 42);

} // namespace OptionTagsFile

using namespace OptionTagsFile;

void OptionPanel::UpdateTagLock()
{
    LAST_STEP("MainController.UpdateTagLock");
    QWidget* field = Control(OptionCtl::NameTagBox);
    if (!field)
        return;
    const bool locked = host.NameTagLocked();
    // The field's state already fits the lock, so the tooltip is left alone as well; it changes
    // together with the state.
    if (field->isEnabled() == !locked)
        return;
    field->setEnabled(!locked);
    field->setToolTip(locked ? QStringLiteral("Can't be changed during a game or in a lobby: leave it first")
                             : QStringLiteral("Shown to the other players: 3 letters or numbers, _ allowed, "
                                              "no spaces (shorter ones are filled with _)"));
}

void OptionPanel::SetupDone(const QString& word)
{
    LAST_STEP("MainController.SetupDone");
    // The qualified name calls the library's function, not this method again. OnNameTagText comes
    // here at each accepted change of the tag, so the signal and the repaints wait for a true
    // result.
    if (!Options::SetupDone(word))
        return;
    emit setupTodoChanged();
    for (OptionCtl frame : {OptionCtl::TagFrame, OptionCtl::MapFrame}) {
        if (QWidget* canvas = Control(frame))
            canvas->update();
    }
}

void OptionPanel::PaintTagFrame(QPainter& g, QWidget* frame)
{
    LAST_STEP("MainController.OnTagFramePaint");
    const auto* field = qobject_cast<QLineEdit*>(Control(OptionCtl::NameTagBox));
    // The field's text goes first, so the frame follows the typing; the stored tag serves while
    // the field has not been made.
    const QString tag = field ? field->text() : Prefs::Read(QStringLiteral("nametag"), QString());
    // Either reason is enough: emptying the field brings the attention colour back even after the
    // first-run mark was closed.
    const bool attention = Options::SetupTodo(QStringLiteral("tag")) || Options::CleanTag(tag).isEmpty();
    g.fillRect(frame->rect(), attention ? kAttention : Theme::Bg());
}

void OptionPanel::PaintMapFrame(QPainter& g, QWidget* frame)
{
    LAST_STEP("MainController.OnMapFramePaint");
    // Without an open mark the host may paint its own background behind the frame; the plain theme
    // colour is the fallback when it returns false.
    if (Options::SetupTodo(QStringLiteral("map")))
        g.fillRect(frame->rect(), kAttention);
    else if (!host.BgBehind(g, frame))
        g.fillRect(frame->rect(), Theme::Bg());
}
