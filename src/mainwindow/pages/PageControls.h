#pragma once

// The controls of the main window's pages, made by the page builders and kept by the window; the
// subsystems that own a control reach it through their own handle, the window's wiring through these.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class AmigaCheck;
class Anchors;
class Canvas;
class QObject;
class ListBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTextEdit;
class QWidget;

struct PageControls {
    QPointer<QWidget> Content; // the window's content, parent of every control
    Anchors* ControlAnchors = nullptr;
    QHash<const QObject*, QString> Roles; // a control's colour role
    // The header row and the list pages.
    QPointer<QLineEdit> SearchBox;
    QPointer<QComboBox> PresetMenu;
    QPointer<QComboBox> ViewMenu;
    QPointer<QLabel> CountLabel;
    QPointer<QWidget> TabBar;
    QPointer<QLabel> FiltersTitle;
    QPointer<QPushButton> ClearButton;
    QPointer<ListBox> FilterList;
    QPointer<ListBox> GameList; // the result list of the game-list page shown: ListPlay or ListHost
    QPointer<ListBox> ListPlay;
    QPointer<ListBox> ListHost;
    QPointer<Canvas> Grid;
    QPointer<QScrollBar> GridScroll;
    // The Join page's server row and list of open games.
    QPointer<QPushButton> RefreshButton;
    QPointer<Canvas> ServerHealthBar;
    QPointer<AmigaCheck> StreamerCheck;
    QPointer<AmigaCheck> ScriptsCheck;
    QPointer<QPushButton> ObsButton;
    QPointer<ListBox> SessionList;
    // The game page: picture, title row, facts and notes.
    QPointer<Canvas> Shot;
    QPointer<QPushButton> PrevButton;
    QPointer<QLabel> ShotLabel;
    QPointer<QPushButton> NextButton;
    QPointer<QLabel> TitleLabel;
    QPointer<QPushButton> SimilarButton;
    QPointer<QPushButton> FavButton;
    QPointer<QTextEdit> FactsArea;
    QPointer<QTextEdit> NotesArea;
    QPointer<QWidget> BigPic;
    // The start area.
    QPointer<QLabel> VersionLabel;
    QPointer<QComboBox> VersionMenu;
    QPointer<QLabel> StateLabel;
    QPointer<QComboBox> StateMenu;
    QPointer<QLabel> ControllerLabel;
    QPointer<QComboBox> ControllerMenu;
    QPointer<QPushButton> ControllerMore;
    QPointer<QLabel> MapWarning;
    QPointer<QLabel> SlotLabel;
    QPointer<QComboBox> SlotMenu;
    QPointer<QLabel> PlayersLabel;
    QPointer<QComboBox> PlayersMenu;
    QPointer<QLabel> HostServerLabel;
    QPointer<QComboBox> HostServerMenu;
    QPointer<QComboBox> HostVisPop;
    QPointer<AmigaCheck> StreamCheck;
    QPointer<QPushButton> TwitchButton;
    QPointer<QPushButton> ActionButton;
    QPointer<Canvas> StopCanvas;
    QPointer<QProgressBar> ProgBar;
    // The gamepad's menu overlay and the friends page's list.
    QPointer<QWidget> PadMenu;
    QPointer<ListBox> FrList;

    // The captions of the start area that line up with the option captions.
    QList<QLabel*> OtherCaptions() const;
};
