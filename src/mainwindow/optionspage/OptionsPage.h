#pragma once

// The Options page: its ten groups of option controls built once, laid out in one to five columns
// that follow the window's width and font, scrolled as one page, rearranged by dragging a group's
// heading (saved in `opt_layout`), and the custom settings page that edits the FS-UAE lines added to
// every game. The option controls themselves come from OptionPanel's makers; buttons that belong to
// other parts of the window are announced by signals. User-interface thread only.

#include "mainwindow/optionspage/OptionGroups.h"
#include "mainwindow/optionspage/PageGeometry.h"

#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QString>

class OptionHost;
class OptionPanel;
class OptionsPageHost;

class OptionsPage : public QObject {
    Q_OBJECT
public:
    OptionsPage(OptionPanel& panel, OptionHost& optionHost, OptionsPageHost& host);
    ~OptionsPage() override;

    // Makes every control of the page, hidden, and loads the arrangement and the option values; lays
    // the page out too unless `late` (the caller then does it once the controls are back in place).
    void Build(bool late);
    bool Built() const { return scroll != nullptr; }

    // Places the groups and their controls for the window as it is now.
    void Layout();
    // The base scale factor of the page from the interface font; 1 for the platform's own.
    static double BaseScale();

    // Groups and layout results, for the window's painter and for tests.
    const QList<OptionGroups::Group>& Groups() const { return groups; }
    const PageGeometry::Stack& LastStack() const { return stack; }
    double Scale() const { return scale; }
    double ScaleX() const { return scaleX; }
    QScrollBar* ScrollBar() const { return scroll; }
    QWidget* DropMark() const { return dropMark; }
    // The scroll bar is needed: the page is shown and its content does not fit.
    bool BarWanted() const { return barWanted; }
    // The mouse wheel turned `steps` toward the person; true when the page scrolled for it.
    bool OnWheel(int steps);

    // The custom settings page.
    void ShowCustomPage(bool show);
    bool CustomShown() const { return customShown; }
    const QList<QPointer<QWidget>>& CustomControls() const { return customControls; }
    // Follows a page switch: the groups show on the Options page only; the custom page, the scroll bar
    // elsewhere and the drop mark go.
    void FollowPage(bool optionsShown);
    // Hides whatever of the page shows, the custom page too.
    void HideAll();
    void OnCustomPressed();
    void OnCustomDone();
    void OnCustomExample();
    QPlainTextEdit* CustomArea() const { return customArea; }
    QComboBox* CustomExamples() const { return customExamples; }
    QPushButton* CustomDone() const { return customDone; }
    QLabel* CustomHelp() const { return customHelp; }

signals:
    void mapPadPressed();
    void mapKeysPressed();
    void shortcutsPressed();
    void twitchPressed();
    void launcherPressed();
    void importPressed();
    void clearThumbsPressed();
    void allThumbsPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The group registry.
    void GroupBegin(const QString& id);
    void GroupEnd();
    void LoadLayout();
    void SaveLayout();
    int GroupOfHead(const QObject* label) const;
    double HorizontalScale(double base);
    // Dragging a group by its heading.
    bool OnHeadDown(QLabel* label);
    void OnHeadDrag(QLabel* label, const QPoint& at);
    void OnHeadUp(QLabel* label, const QPoint& at);

    // The groups, in build order.
    void BuildVideo(int x, int y);
    void BuildHistory(int x, int y);
    void BuildSound(int x, int y);
    void BuildControls(int x, int y);
    void BuildScreenshots(int x, int y);
    void BuildGameList(int x, int y);
    void BuildOnline(int x, int y);
    void BuildCleanup(int x, int y);
    void BuildFsuae(int x, int y);
    void BuildFsuaeWindow(int x, int y);
    void BuildCustomPage();
    void BuildFrame();
    // Small makers for the controls a group makes itself.
    QPushButton* Button(const QString& caption, const QString& tooltip, const QRect& rect);
    QWidget* LastControl() const;
    void TipLast(const QString& tooltip);

    OptionPanel& panel;
    OptionHost& optionHost;
    OptionsPageHost& host;
    QList<OptionGroups::Group> groups;
    QList<OptionGroups::Offset> offsets;
    int openGroup = -1;
    PageGeometry::Stack stack;
    double scale = 1.0;
    double scaleX = 1.0;
    QString hScaleKey;
    double hScale = 1.0;
    bool barWanted = false;
    int dragging = -1;
    QPointer<QScrollBar> scroll;
    QPointer<QWidget> dropMark;
    // The custom settings page.
    QPointer<QLabel> customTitle;
    QPointer<QLabel> customHelp;
    QPointer<QPlainTextEdit> customArea;
    QPointer<QComboBox> customExamples;
    QPointer<QPushButton> customDone;
    bool customBusy = false;
    bool customShown = false;
    QList<QPointer<QWidget>> customControls;
};
