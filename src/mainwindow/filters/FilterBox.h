#pragma once

// The filter panel, the search box and the preset menu: the panel's rows made from the catalogue and
// their check marks, the headings the user closed, the preset chosen and the lists of the preset menu.
// It builds its three controls; a change to what narrows the games is announced by `changed`.
// User-interface thread only.

#include "catalogue/FilterRow.h"
#include "mainwindow/filters/FilterHeadings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

class Catalog;
class FilterHost;
class ListBox;
class QColor;
class QComboBox;
class QLineEdit;
class QPainter;
class QRect;
class QWidget;
class WindowShell;

class FilterBox : public QObject {
    Q_OBJECT
public:
    FilterBox(WindowShell& shell, FilterHost& host);

    // The controls, made once under `content`.
    ListBox* MakePanel(QWidget* content);
    QLineEdit* MakeSearchBox(QWidget* content);
    QComboBox* MakePresetMenu(QWidget* content);

    // The closed headings, kept in the setting `filters_closed`.
    void LoadCollapsed();
    void SaveCollapsed();
    bool IsClosed(const QString& key, bool defaultClosed);

    // The panel's rows made anew from the catalogue, and its check marks set from the filter states.
    void FillFilters();
    void SyncFilterChecks();
    // The row of the panel; null outside it.
    const FilterRow* FilterRowAt(int row) const;
    // Bumped by every rebuild of the rows.
    quint64 RowsMade() const;
    int ActiveInAttr(qint64 attributeId) const;
    int ActiveInGroup(qint64 groupId) const;

    // The panel's and the search box's events.
    bool OnFilterCellPressed(ListBox* list, int row, int column, int x, int y);
    void OnFilterCellAction(ListBox* list, int row, int column);
    void OnSearchChanged();
    bool OnFilterPaintBackground(ListBox* list, QPainter& g, const QRect& cell, int row, int column);
    bool OnFilterPaintText(ListBox* list, QPainter& g, const QRect& cell, int row, int column, int x, int y);
    void OnFilterMouseMove(ListBox* list, int x, int y);

    // The gamepad: the panel row with its focus, and whether one of its buttons is being handled.
    int PadRow() const;
    void SetPadRow(int row);
    bool PadActing() const;
    void SetPadActing(bool acting);

    // The preset menu and the tag of its row chosen.
    void FillPresets();
    int PresetRow(const QString& tag) const;
    void SelectPresetTag(const QString& tag);
    QString PresetTag() const;
    void SetPresetTag(const QString& tag);
    bool AnyFilterOn() const;
    void OnPresetChanged();
    void ShowCustomPreset();
    static QString MenuLine();

    // The lists of the preset menu.
    void ApplyListDef(const nlohmann::ordered_json& definition);
    nlohmann::ordered_json CurrentListDef() const;
    QString DescribeDef(const nlohmann::ordered_json& definition) const;
    void ReadyLists(
        QStringList& names, QList<nlohmann::ordered_json>& defs, QStringList& sums, bool noPresets);
    void MyLists(QStringList& names, QList<nlohmann::ordered_json>& defs);
    void OpenListsEditor();

signals:
    // The filters, the search or the list settings changed: the results follow.
    void changed();

private:
    Catalog* Cat() const;

    WindowShell& shell;
    FilterHost& host;
    QPointer<ListBox> panel;
    QPointer<QLineEdit> search;
    QPointer<QComboBox> presets;
    std::optional<FilterHeadings> collapsed; // none until first loaded
    QList<FilterRow> rows; // one per row of the panel
    quint64 rowsMade = 0;
    QString presetTag = QStringLiteral("all");
    int padRow = -1;
    bool padActing = false;
};
