// The filter panel's controls and the state others read.

#include "mainwindow/filters/FilterBox.h"

#include "mainwindow/filters/FilterHost.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include <QComboBox>
#include <QLineEdit>

FilterBox::FilterBox(WindowShell& shell, FilterHost& host)
    : shell(shell)
    , host(host)
{
}

ListBox* FilterBox::MakePanel(QWidget* content)
{
    // The member is a QPointer and turns null when the content widget deletes the list, which is
    // why other methods test it before use.
    panel = new ListBox(content);
    ListBox* list = panel;
    connect(list, &ListBox::CellAction, this,
        [this, list](int row, int column) { OnFilterCellAction(list, row, column); });
    // Unlike the connection above, these callbacks are not undone when this object goes away. They
    // hold a plain pointer to it, so it must live as long as the list can call them.
    list->CellPressed = [this](ListBox* box, int row, int column, int x, int y) {
        return OnFilterCellPressed(box, row, column, x, y);
    };
    list->MouseMoved = [this](ListBox* box, int x, int y) { OnFilterMouseMove(box, x, y); };
    list->PaintCellText = [this](ListBox* box, QPainter& g, const QRect& cell, int row, int column, int x,
                              int y) { return OnFilterPaintText(box, g, cell, row, column, x, y); };
    list->PaintCellBackground = [this](ListBox* box, QPainter& g, const QRect& cell, int row, int column) {
        return OnFilterPaintBackground(box, g, cell, row, column);
    };
    return list;
}

QLineEdit* FilterBox::MakeSearchBox(QWidget* content)
{
    search = new QLineEdit(content);
    search->setPlaceholderText(QStringLiteral("Search games by name"));
    // textChanged also fires when code sets the text, not only when the user types.
    connect(search, &QLineEdit::textChanged, this, &FilterBox::OnSearchChanged);
    return search;
}

QComboBox* FilterBox::MakePresetMenu(QWidget* content)
{
    presets = new QComboBox(content);
    // Filling the menu or choosing a row from code fires this signal too, so OnPresetChanged is
    // not a sign of a user's click.
    connect(presets, &QComboBox::currentIndexChanged, this, &FilterBox::OnPresetChanged);
    return presets;
}

Catalog* FilterBox::Cat() const
{
    // The host is asked each time and nothing is stored, so a replaced catalogue is picked up at
    // once. The result can be null.
    return host.ShownCatalog();
}

quint64 FilterBox::RowsMade() const
{
    return rowsMade;
}

int FilterBox::PadRow() const
{
    return padRow;
}

void FilterBox::SetPadRow(int row)
{
    padRow = row;
}

bool FilterBox::PadActing() const
{
    return padActing;
}

void FilterBox::SetPadActing(bool acting)
{
    padActing = acting;
}

QString FilterBox::PresetTag() const
{
    return presetTag;
}

void FilterBox::SetPresetTag(const QString& tag)
{
    presetTag = tag;
}
