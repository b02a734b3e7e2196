// The custom settings page: the FS-UAE lines added to every game, edited as text in place of the
// option groups, with a menu of examples and line operations.

#include "app/App.h"
#include "appearance/FitLabel.h"
#include "appearance/MenuList.h"
#include "fsuae/CustomSettings.h"
#include "mainwindow/optionspage/CustomExamples.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/optionspage/OptionsPageHost.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <utility>

// Creates the widgets of the page once and leaves them hidden; ShowCustomPage fills and reveals
// them. customArea doubles as the sign that the page exists, so a repeated Build does not make a
// second set.
void OptionsPage::BuildCustomPage()
{
    LAST_STEP("MainController.BuildCustomPage");
    if (customArea)
        return;
    customTitle = new QLabel(QStringLiteral("CUSTOM SETTINGS"));
    customTitle->setTextFormat(Qt::PlainText);
    QFont bold = customTitle->font();
    bold.setBold(true);
    customTitle->setFont(bold);
    host.SetRole(customTitle, QStringLiteral("accent"));
    host.Place(customTitle, QRect(30, 92, 400, 22), true, false, false);

    // Two lines, so that a narrow window wraps the hint; narrower still, it ends in "…" with the whole
    // text as its tooltip.
    customHelp = new FitLabel(CustomExamples::HelpText());
    // Plain text matters because this label also shows read and save errors, whose wording could
    // contain characters that look like markup.
    customHelp->setTextFormat(Qt::PlainText);
    customHelp->setWordWrap(true);
    customHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = customHelp->font();
    small.setPointSize(11);
    customHelp->setFont(small);
    const int helpHeight = 2 * QFontMetrics(small).lineSpacing() + 2;
    host.Place(customHelp, QRect(30, 116, 1140, helpHeight), true, true, false);

    customArea = new QPlainTextEdit;
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's fixed-width font stays in the list as the fallback where Courier New is not
    // installed.
    mono.setFamilies({QStringLiteral("Courier New"), mono.family()});
    mono.setPointSize(12);
    customArea->setFont(mono);
    // With the bar present at all times, the width available to the text does not change when it
    // grows past the window.
    customArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    host.SetRole(customArea, QStringLiteral("entry"));
    // The top follows the height of the help text while the bottom edge stays at 682, above the
    // controls at 700. With a line spacing of 18 the help is 38 high, so the editor starts at 160
    // and is 522 high.
    const int areaTop = 116 + helpHeight + 6;
    host.Place(customArea, QRect(30, areaTop, 1140, 682 - areaTop), true, true, true);

    customExamples = new QComboBox;
    customExamples->addItems(CustomExamples::Rows());
    customExamples->setCurrentIndex(0);
    MenuList::FitToItems(customExamples);
    // Connected after the menu is filled, so adding the rows and choosing the first one do not run
    // the handler.
    connect(customExamples, &QComboBox::currentIndexChanged, this, &OptionsPage::OnCustomExample);
    host.PlaceBottom(customExamples, QRect(30, 700, 300, 24));

    customDone = new QPushButton(QStringLiteral("Save and go back"));
    connect(customDone, &QPushButton::clicked, this, &OptionsPage::OnCustomDone);
    host.PlaceBottom(customDone, QRect(340, 700, 180, 26));

    for (QWidget* control :
        std::initializer_list<QWidget*>{customTitle, customHelp, customArea, customExamples, customDone}) {
        // ShowCustomPage switches the page through this list, so a new control for the page has to
        // be added here as well.
        customControls.append(control);
        control->hide();
    }
}

// Swaps the option controls and the text page. Showing reads the stored text again, which replaces
// whatever the editor held; hiding does not save, so OnCustomDone saves before it calls this.
void OptionsPage::ShowCustomPage(bool show)
{
    LAST_STEP("MainController.ShowCustomPage");
    if (!customArea)
        return;
    if (show) {
        QString unread;
        customArea->setPlainText(CustomExamples::Normalise(FSUAE::CustomText(&unread)));
        // Puts the normal help back, since an earlier failed save may have left its message in the
        // label.
        customHelp->setText(CustomExamples::HelpText());
        // The page starts empty then, and a save is refused: the person's lines are not lost.
        if (!unread.isEmpty()) {
            const QString refused = unread + QStringLiteral(", so it is not written over.");
            customHelp->setText(refused);
            host.ShowStatus(refused);
        }
    }
    // Must be set before Layout() runs below, because Layout keeps the option controls hidden
    // while this is true.
    customShown = show;
    const bool options = host.OptionsShown();
    for (QWidget* control : host.OptionControls()) {
        if (control)
            control->setVisible(!show && options);
    }
    // Clearing barWanted also makes OnWheel ignore the wheel, so the hidden options do not scroll
    // behind the editor.
    if (show && scroll) {
        barWanted = false;
        host.SetBar(scroll, false);
    }
    // The loop above may have shown controls that lie outside the window. Layout hides those again
    // by row and brings back the scroll bar if it is needed.
    if (!show)
        Layout();
    for (QWidget* control : std::as_const(customControls)) {
        if (control)
            control->setVisible(show && options);
    }
    if (show)
        customArea->setFocus();
}

void OptionsPage::OnCustomPressed()
{
    LAST_STEP("MainController.OnCustomPressed");
    // The page opens only when the host answers true; otherwise the options stay as they are.
    if (host.EditEveryGameSettings())
        ShowCustomPage(true);
}

void OptionsPage::OnCustomDone()
{
    LAST_STEP("MainController.OnCustomDone");
    if (!customArea)
        return;
    QString why;
    if (!FSUAE::SaveCustomText(customArea->toPlainText(), &why)) {
        // The edits stay on the page, and the file as it was, so nothing is lost.
        const QString failed = QStringLiteral("Could not save custom-settings.txt (%1): your text is still "
                                              "here and the file is unchanged.")
                                   .arg(why);
        customHelp->setText(failed);
        host.ShowStatus(failed);
        return;
    }
    ShowCustomPage(false);
    // The count comes from the settings after saving, not from the editor, so comments and blank
    // lines in the text do not have to be sorted out here.
    host.ShowStatus(CustomExamples::SavedMessage(static_cast<int>(FSUAE::CustomLines().size())));
}

void OptionsPage::OnCustomExample()
{
    LAST_STEP("MainController.OnCustomExample");
    // customBusy stops the nested call that setCurrentIndex(0) causes below.
    if (customBusy || !customExamples || !customArea)
        return;
    const int row = customExamples->currentIndex();
    // Covers the resting row 0 and also -1, which a combo box reports when nothing is selected.
    if (row < 1)
        return;
    customBusy = true;
    // The menu returns to its resting row before the work is done. The signal fires on a change of
    // index, so without this the same example could not be chosen twice in a row.
    customExamples->setCurrentIndex(0);
    customBusy = false;
    const QString text = customArea->toPlainText();
    if (row >= CustomExamples::CommentOut) {
        // Setting the whole text also resets the editor's undo history. The stored settings stay
        // as they were until the user saves.
        customArea->setPlainText(CustomExamples::ApplyLineRow(text, row));
        return;
    }
    const QString added = CustomExamples::AppendBlock(text, row);
    customArea->setPlainText(added);
    // The new text leaves the cursor at the start, so it is moved to the end, ready for typing.
    QTextCursor end = customArea->textCursor();
    end.movePosition(QTextCursor::End);
    customArea->setTextCursor(end);
    // Comes after the cursor move, which scrolls the view itself and would override this position.
    // The bar of a plain text editor counts lines, not pixels, so a line number can be passed
    // directly.
    customArea->verticalScrollBar()->setValue(CustomExamples::FirstVisibleLine(added));
    host.ShowStatus(
        QStringLiteral("Example added at the end. Remove the # in front of a line to use it, then Save."));
}
