/*
 * Declares the adapter that lets the filter panel reach the main window through the abstract
 * FilterHost, so the panel does not depend on the controller.
 */
#pragma once

// The main window as the filter panel sees it.

#include "mainwindow/filters/FilterHost.h"

class MainController;

class ControllerFilterHost : public FilterHost {
public:
    explicit ControllerFilterHost(MainController& controller);

    Catalog* ShownCatalog() const override;
    ListSettings& PageList() override;
    void ResetListSettings() override;
    void ListDirtyAll() override;
    void UpdateCounts() override;
    void ScanLocalGames(bool forgetThumbs) override;
    void SortByPlays() override;
    void FetchStats() override;
    void ShowFirstLocalGame() override;
    void PadIntoPanel() override;
    bool PadInPanel() const override;
    void ListFill(
        QPainter& g, ListBox* list, const QRect& cell, int row, int column, const QColor& colour) override;

private:
    // Only a reference: the controller has to outlive this host.
    MainController& c;
};
