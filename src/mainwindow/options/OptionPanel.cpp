/*
 * Connects the option controls with the page, the settings and the history. Controls are placed
 * through the host and listed for the page, registered with their key, default and kind, and some
 * are kept under an OptionCtl name so that other methods can find them. BeginBuild has to come
 * before the first Register, because it empties the registry. Typing in a wired text field goes to
 * OnOptText at once, while the event filter decides when the edit is over and hands the field to
 * CommitText for the history.
 */
#include "mainwindow/options/OptionPanel.h"

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "mainwindow/options/OptionHost.h"
#include "mainwindow/shell/WindowShell.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

OptionPanel::Times OptionPanel::times;

OptionPanel::FolderPicker OptionPanel::pickFolder
    = [](QWidget* parent, const QString& initial, const QString& title) {
          return QFileDialog::getExistingDirectory(parent, title, initial, QFileDialog::ShowDirsOnly);
      };

OptionPanel::OptionPanel(WindowShell& shell, OptionHost& host)
    : shell(shell)
    , host(host)
{
}

OptionPanel::~OptionPanel() = default;

void OptionPanel::BeginBuild()
{
    LAST_STEP("MainController.BuildOptionsPage");
    registry.Clear();
    built = true;
}

QWidget* OptionPanel::Place(QWidget* control, int x, int y, int w, int h)
{
    PlaceOption(control, QRect(x, y, w, h));
    return control;
}

void OptionPanel::PlaceOption(QWidget* control, const QRect& rect)
{
    host.PlaceOption(control, rect);
    // The list holds QPointers, so a control deleted later stays in it as a null entry that users
    // of Controls() must skip.
    placed.append(control);
}

void OptionPanel::Register(QObject* control, const QString& key, const QString& defaultValue,
    Options::OptionKind kind, const QStringList& values)
{
    registry.Add(control, key, defaultValue, kind, values);
}

void OptionPanel::SetControl(OptionCtl name, QWidget* control)
{
    // Count gives the array its size, so it is not a valid name here.
    controls[static_cast<size_t>(name)] = control;
    if (auto* menu = qobject_cast<QComboBox*>(control); menu && name == OptionCtl::ShotDirMenu)
        connect(menu, &QComboBox::currentIndexChanged, this, &OptionPanel::OnShotDirMenu);
}

QWidget* OptionPanel::Control(OptionCtl name) const
{
    return controls[static_cast<size_t>(name)];
}

void OptionPanel::WireText(QLineEdit* field)
{
    // textChanged also comes when the program sets the text, which is how undo gets its value
    // saved and why OnOptText tests shell.Busy().
    connect(field, &QLineEdit::textChanged, this, [this, field] { OnOptText(field); });
    field->installEventFilter(this);
}

// A text field's edit ends when it loses the focus or gets Return or Enter; a check box's caption
// toggles the box at the press.
bool OptionPanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::FocusOut) {
        LAST_STEP("MainController.OnOptTextDone");
        CommitText(field);
    } else if (field && event->type() == QEvent::KeyPress) {
        LAST_STEP("MainController.OnOptTextKey");
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CommitText(field);
            // Return closes the first-run mark even when the text was not changed, so a tag that
            // already stands can simply be confirmed.
            if (field == Control(OptionCtl::NameTagBox))
                SetupDone(QStringLiteral("tag"));
        }
    } else if (event->type() == QEvent::MouseButtonPress && checkOfLabel.contains(watched)) {
        LAST_STEP("MainController.OnOptCheckLabelDown");
        AmigaCheck* box = checkOfLabel.value(watched);
        const auto* label = qobject_cast<QWidget*>(watched);
        if (box && label && box->isEnabled() && label->isEnabled())
            box->SetValue(!box->Value());
        // The press ends here even when the box or its caption is disabled and nothing was
        // toggled.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
