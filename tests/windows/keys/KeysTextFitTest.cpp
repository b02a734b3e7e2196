// The keyboard windows' fixed captions show whole in the font in use: every label, and every item of
// every pop-up menu, of the shortcut window (each shortcut's keys shown), the keyboard layout window
// (with its special keys shown) and the pad keys window. CTest runs these cases once more at twice the
// scale.

#include "windows/KeyLayoutWindow.h"
#include "windows/PadKeysWindow.h"
#include "windows/keys/ShortcutWindow.h"

#include "support/FsuaeFolder.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/TextFitCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace keys_text_fit_test {

// The style options the list's cells are painted with.
QStyleOptionViewItem ViewOption(const QTreeWidget& list)
{
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.font = list.font();
    option.fontMetrics = QFontMetrics(list.font());
    option.showDecorationSelected = true;
    return option;
}

// Every text of the window that is cut off or cut short.
QStringList NotWhole(const QWidget& window)
{
    return TextFit::NotWhole(&window);
}

// Runs the steps in the modal window that `open` shows once `ready` holds, then closes it.
void WhileShown(const std::function<bool(QDialog&)>& ready, const std::function<void(QDialog&)>& steps,
    const std::function<void()>& open)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(window);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ready(*window); }, 5'000));
        steps(*window);
        ran = true;
        if (window->isVisible())
            window->reject();
    });
    open();
    EXPECT_TRUE(ran);
}

TEST(TextFit, ShortcutWindowForEveryRow)
{
    ProgramFolder folder;
    ShortcutWindow window(nullptr);
    const auto list = [&](QDialog& w) { return w.findChild<QTreeWidget*>(QStringLiteral("KeyList")); };
    WhileShown([&](QDialog& w) { return list(w)->topLevelItemCount() > 0; },
        [&](QDialog& w) {
            QStringList cut = TextFit::NotWhole(&w);
            for (int row = 0; row < list(w)->topLevelItemCount(); ++row) {
                list(w)->setCurrentItem(list(w)->topLevelItem(row));
                QApplication::processEvents();
                for (const QString& line : TextFit::NotWhole(&w))
                    if (!cut.contains(line))
                        cut.append(line);
            }
            EXPECT_EQ(cut, QStringList());
        },
        [&] { window.Edit(); });
}

// Every heading and cell of the list that its column paints cut short.
QStringList ListCuts(const QTreeWidget& list)
{
    QStringList cut;
    const QHeaderView* header = list.header();
    for (int column = 0; column < list.columnCount(); ++column) {
        QStyleOptionHeader option;
        option.initFrom(header);
        option.text = list.headerItem()->text(column);
        option.section = column;
        const int needs
            = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
        if (needs > header->sectionSize(column))
            cut.append(QStringLiteral("heading \"%1\": needs %2, has %3")
                           .arg(option.text)
                           .arg(needs)
                           .arg(header->sectionSize(column)));
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            const QModelIndex cell = list.model()->index(row, column);
            const int cellNeeds = list.itemDelegateForIndex(cell)->sizeHint(ViewOption(list), cell).width()
                + (column == 0 ? list.indentation() * (list.rootIsDecorated() ? 1 : 0) : 0);
            if (cellNeeds > list.columnWidth(column))
                cut.append(QStringLiteral("cell \"%1\": needs %2, has %3")
                               .arg(cell.data().toString())
                               .arg(cellNeeds)
                               .arg(list.columnWidth(column)));
        }
    }
    return cut;
}

// The list's headings and every cell show whole with the columns as they open the first time.
TEST(TextFit, ShortcutListHeadingsAndCells)
{
    ProgramFolder folder;
    ShortcutWindow window(nullptr);
    const auto list = [&](QDialog& w) { return w.findChild<QTreeWidget*>(QStringLiteral("KeyList")); };
    WhileShown([&](QDialog& w) { return list(w)->topLevelItemCount() > 0; },
        [&](QDialog& w) { EXPECT_EQ(ListCuts(*list(w)), QStringList()); }, [&] { window.Edit(); });
}

TEST(TextFit, KeyLayoutWindowWithItsSpecialKeys)
{
    FsuaeFolder fsuae;
    QDir().mkpath(fsuae.Fsuae("Data/Devs/Keyboards"));
    WhileShown([](QDialog& w) { return w.isVisible(); },
        [](QDialog& w) {
            EXPECT_EQ(TextFit::NotWhole(&w), QStringList());
            auto* special = w.findChild<QCheckBox*>();
            ASSERT_TRUE(special);
            special->setChecked(true);
            EXPECT_EQ(TextFit::NotWhole(&w), QStringList());
        },
        [] { KeyLayoutWindow::Edit(nullptr, QString()); });
}

TEST(TextFit, PadKeysWindow)
{
    ProgramFolder folder;
    WhileShown([](QDialog& w) { return w.findChild<QComboBox*>(QStringLiteral("VerPop"))->count() > 0; },
        // The list's hint row of a version with no keys reads whole too.
        [](QDialog& w) { EXPECT_EQ(TextFit::NotWhole(&w) + TextFit::CutPainted(&w), QStringList()); },
        [] {
            PadKeysWindow::Edit(nullptr, {QStringLiteral("Gamepad")}, QStringLiteral("Gamepad"), QString());
        });
}

} // namespace keys_text_fit_test
