// Box hiding: the boxes and control groups the user took off the pages (setting `lay2_hide`), the
// boxes that take no place now, the "Panels shown" menu and the grip labels.

#include "mainwindow/layout/PanelLayout.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/layout/LayoutIds.h"
#include "mainwindow/shell/SaveNotice.h"

#include <QAction>
#include <QMenu>

#include <initializer_list>

using LayoutIds::Holds;
using LayoutIds::Same;

namespace {

// Keeps the hidden ids as one comma-separated setting and works out from it which controls show,
// which boxes give up their place and which menu entries are ticked. BoxHidden reads the setting
// afresh at each call instead of keeping a copy. A change through HideBox or OnPanelMenu writes
// the setting first, because the later steps decide by it. A returning id then has its controls
// shown by UnhideBox, ApplyBoxHiding takes away what is still hidden, and the menu ticks and the
// layout follow.
const QString kHideKey = QStringLiteral("lay2_hide");

// The games, start, friends list and global chat boxes are left out, so BoxHidden answers false
// for them whatever the setting holds. S and A are groups of buttons, not boxes with a place of
// their own.
const QStringList& Hideable()
{
    static const QStringList ids{QStringLiteral("F"), QStringLiteral("1"), QStringLiteral("2"),
        QStringLiteral("4"), QStringLiteral("I"), QStringLiteral("R"), QStringLiteral("B"),
        QStringLiteral("S"), QStringLiteral("A")};
    return ids;
}

// The controls that go while an id is hidden.
QList<Ctl> ControlsOf(QChar id)
{
    switch (id.toUpper().unicode()) {
    case 'F':
        return {Ctl::FiltersTitle, Ctl::ClearButton, Ctl::FilterList};
    case '1':
        return {Ctl::Shot, Ctl::PrevButton, Ctl::NextButton, Ctl::ShotLabel};
    case 'S':
        return {Ctl::FavButton, Ctl::SimilarButton};
    case 'A':
        // These three also belong to the picture box, so they show only while neither 1 nor A is
        // hidden. UnhideBox and ApplyBoxHiding both have to respect that overlap.
        return {Ctl::PrevButton, Ctl::NextButton, Ctl::ShotLabel};
    case '2':
        return {Ctl::FactsArea};
    case '4':
        return {Ctl::NotesArea};
    case 'I':
        return {Ctl::FrReqTitle, Ctl::FrReqList, Ctl::FrAcceptB, Ctl::FrDeclineB, Ctl::FrReqBlockB,
            Ctl::FrAvailList};
    case 'R':
        return {Ctl::FrStatusTitle, Ctl::FrVisLabel, Ctl::FrVisPop, Ctl::FrShowGame, Ctl::FrAllowInv,
            Ctl::FrAvailCheck, Ctl::FrAvailPop};
    case 'B':
        return {Ctl::FrBlockTitle, Ctl::FrBlockList, Ctl::FrUnblockB};
    default:
        return {};
    }
}

} // namespace

bool PanelLayout::BoxHideable(const QString& id) const
{
    LAST_STEP("MainController.BoxHideable");
    return Holds(Hideable(), id);
}

bool PanelLayout::BoxHidden(const QString& id) const
{
    LAST_STEP("MainController.BoxHidden");
    // An entry in the setting that may not be hidden counts as shown.
    if (!BoxHideable(id))
        return false;
    return Holds(Prefs::Read(kHideKey, QString()).split(QLatin1Char(',')), id);
}

// Rebuilds the whole list: empty entries and every spelling of the id are dropped, then the id is
// added once if it is to be hidden. From "F,,a", hiding "A" gives "F,A" and showing it gives "F".
// Repeated calls therefore never pile up duplicates. The result tells whether the write succeeded.
bool PanelLayout::SetBoxHidden(const QString& id, bool hidden)
{
    LAST_STEP("MainController.SetBoxHidden");
    QStringList kept;
    for (const QString& entry : Prefs::Read(kHideKey, QString()).split(QLatin1Char(','))) {
        if (!entry.isEmpty() && !Same(entry, id))
            kept.append(entry);
    }
    if (hidden)
        kept.append(id);
    return Prefs::Write(kHideKey, kept.join(QLatin1Char(',')));
}

bool PanelLayout::AreaCovered() const
{
    LAST_STEP("MainController.AreaCovered");
    // The lobby covers the list only on the tab it belongs to, and not while a game is being
    // picked there, since the list is then needed.
    const bool lobbyCovers
        = host.LobbyBuilt() && host.InLobby() && host.Mode() == host.LobbyTab() && !host.LobbyPicking();
    return lobbyCovers || (host.LocalOpen() && host.Mode() == Page::Play);
}

bool PanelLayout::BoxAway(const QString& box) const
{
    LAST_STEP("MainController.BoxAway");
    // The filters can be away for reasons other than the user's choice: the Join page has none,
    // and a covered area leaves no use for them. The other boxes go by the setting alone.
    if (Same(box, QStringLiteral("F")))
        return host.Mode() == Page::Join || AreaCovered() || BoxHidden(box);
    // A hidden picture box keeps its place with its title row.
    if (Same(box, QStringLiteral("1")))
        return false;
    return BoxHidden(box);
}

bool PanelLayout::PageShown(const QString& area) const
{
    LAST_STEP("MainController.PageShown");
    // While the splash shows, neither area counts as shown, whatever the page.
    if (host.Exists(Ctl::Splash) && host.Visible(Ctl::Splash))
        return false;
    if (LayoutIds::Area(area) == QLatin1String("p"))
        return IsGamePage(host.Mode());
    return host.Mode() == Page::Friends && host.FriendsBuilt() && host.TwitchIsSignedIn();
}

void PanelLayout::ApplyBoxHiding()
{
    LAST_STEP("MainController.ApplyBoxHiding");
    QList<Ctl> controls;
    for (const char* id : {"F", "1", "S", "A", "2", "4"}) {
        if (BoxHidden(QLatin1String(id)))
            controls += ControlsOf(QLatin1Char(id[0]));
    }
    // The Friends page's controls are left alone until that page is built.
    if (host.FriendsBuilt()) {
        for (const char* id : {"I", "R", "B"}) {
            if (BoxHidden(QLatin1String(id)))
                controls += ControlsOf(QLatin1Char(id[0]));
        }
    }
    // Only ever hides: every pass that shows controls ends here.
    for (const Ctl control : controls) {
        // With both 1 and A hidden the arrows are in the list twice; the visibility check skips
        // the second round.
        if (host.Exists(control) && host.Visible(control))
            host.SetVisible(control, false);
    }
}

// Shows an id's controls again as far as the current page allows. Call it after the setting is
// changed and run ApplyBoxHiding afterwards: bringing back the picture also shows its arrows, and
// only that later pass takes them away again if A is still hidden.
void PanelLayout::UnhideBox(const QString& id)
{
    LAST_STEP("MainController.UnhideBox");
    const Page mode = host.Mode();
    const bool gamePage = IsGamePage(mode);
    const QString key = id.toUpper();
    if (key == QLatin1String("F")) {
        host.SyncCovered();
    } else if (key == QLatin1String("1")) {
        for (const Ctl control : ControlsOf(QLatin1Char('1')))
            SetVis(control, gamePage);
    } else if (key == QLatin1String("S")) {
        for (const Ctl control : ControlsOf(QLatin1Char('S')))
            SetVis(control, IsListPage(mode));
    } else if (key == QLatin1String("A")) {
        // The arrows stay away while the whole picture box is hidden; they return with it.
        if (!BoxHidden(QStringLiteral("1"))) {
            for (const Ctl control : ControlsOf(QLatin1Char('A')))
                SetVis(control, gamePage);
        }
    } else if (key == QLatin1String("2")) {
        SetVis(Ctl::FactsArea, gamePage);
    } else if (key == QLatin1String("4")) {
        SetVis(Ctl::NotesArea, gamePage);
    } else if (host.FriendsBuilt()) {
        // One sync serves all the Friends boxes, so the id is not told apart here.
        host.SyncFriendsArea();
    }
}

void PanelLayout::HideBox(const QString& id)
{
    LAST_STEP("MainController.HideBox");
    const bool saved = SetBoxHidden(id, true);
    ApplyBoxHiding();
    MarkPanelMenu();
    LayoutChanged();
    // The prefix picks the right family of labels: B becomes "frbox:B", which GripLabel turns into
    // "Blocked and muted".
    const QString grip
        = Holds(LayoutIds::FriendBoxes(), id) ? QStringLiteral("frbox:") : QStringLiteral("box:");
    host.ShowStatus(
        GripLabel(grip + id) + QStringLiteral(" hidden. Appearance > Panels shown brings it back."));
    TellIfNotSaved(saved);
}

void PanelLayout::TellIfNotSaved(bool saved)
{
    SayIfNotSaved(host, saved, QStringLiteral("The layout could not be saved"));
}

bool PanelLayout::OnPanelMenu(QAction* item)
{
    LAST_STEP("MainController.OnPanelMenu");
    // A missing action or one without an id, such as a separator, changes nothing.
    const QString tag = item ? item->data().toString() : QString();
    if (tag.isEmpty())
        return true;
    // The toggle goes by the setting, not by the tick, which Qt has already flipped when the
    // action triggers. MarkPanelMenu sets the tick from the setting again afterwards.
    const bool wasHidden = BoxHidden(tag);
    const bool saved = SetBoxHidden(tag, !wasHidden);
    if (wasHidden)
        UnhideBox(tag);
    ApplyBoxHiding();
    MarkPanelMenu();
    LayoutChanged();
    TellIfNotSaved(saved);
    return true;
}

void PanelLayout::SetPanelMenu(QMenu* menu)
{
    // Null only forgets the menu, and MarkPanelMenu then does nothing. FillPanelMenu adds entries
    // without clearing, so pass each menu once.
    panelMenu = menu;
    if (!menu)
        return;
    FillPanelMenu(*menu);
    MarkPanelMenu();
}

void PanelLayout::MarkPanelMenu()
{
    LAST_STEP("MainController.MarkPanelMenu");
    QMenu* menu = panelMenu;
    if (!menu)
        return;
    for (QAction* item : menu->actions()) {
        const QString tag = item->data().toString();
        if (tag.isEmpty())
            continue;
        item->setCheckable(true);
        // A tick means shown, the reverse of the setting. setChecked does not emit triggered, so
        // this cannot run OnPanelMenu again.
        item->setChecked(!BoxHidden(tag));
    }
}

// Each entry is its caption, a bar and the id; the caption "-" stands for a separator. The ids are
// the same nine as in Hideable, so each of them can be brought back from the menu.
QStringList PanelLayout::PanelMenuEntries()
{
    return {QStringLiteral("Filters|F"), QStringLiteral("Picture|1"),
        QStringLiteral("Picture arrows (previous / next)|A"),
        QStringLiteral("Favorite and similar buttons|S"), QStringLiteral("Facts|2"),
        QStringLiteral("Notes|4"), QStringLiteral("-|"), QStringLiteral("Friends: invites and requests|I"),
        QStringLiteral("Friends: my status|R"), QStringLiteral("Friends: blocked and muted|B")};
}

void PanelLayout::FillPanelMenu(QMenu& menu)
{
    LAST_STEP("MainController.FillPanelMenu");
    for (const QString& entry : PanelMenuEntries()) {
        // "Facts|2" has its bar at 5: the left part gives "Facts" and the part from 6 on gives the
        // id "2".
        const qsizetype bar = entry.indexOf(QLatin1Char('|'));
        const QString text = entry.left(bar);
        if (text == QLatin1String("-")) {
            menu.addSeparator();
            continue;
        }
        QAction* item = menu.addAction(text);
        item->setData(entry.mid(bar + 1));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] { OnPanelMenu(item); });
    }
}

QString PanelLayout::GripLabel(const QString& gripId) const
{
    LAST_STEP("MainController.GripLabel");
    static const QHash<QString, QString> labels{
        {QStringLiteral("box:f"), QStringLiteral("Filters")},
        {QStringLiteral("box:g"), QStringLiteral("Games")},
        {QStringLiteral("box:1"), QStringLiteral("Picture")},
        {QStringLiteral("box:2"), QStringLiteral("Facts")},
        {QStringLiteral("box:4"), QStringLiteral("Notes")},
        {QStringLiteral("box:3"), QStringLiteral("Start")},
        {QStringLiteral("frbox:l"), QStringLiteral("Friends")},
        {QStringLiteral("frbox:i"), QStringLiteral("Invites and requests")},
        {QStringLiteral("frbox:r"), QStringLiteral("My status")},
        {QStringLiteral("frbox:b"), QStringLiteral("Blocked and muted")},
        {QStringLiteral("frbox:c"), QStringLiteral("Global chat")},
        {QStringLiteral("blue:fh"), QStringLiteral("Heading")},
        {QStringLiteral("blue:sr"), QStringLiteral("Search bar")},
        {QStringLiteral("blue:pv"), QStringLiteral("Versions")},
        {QStringLiteral("blue:pn"), QStringLiteral("Arrows")},
        {QStringLiteral("blue:pt"), QStringLiteral("Title")},
        {QStringLiteral("blue:pa"), QStringLiteral("Start button")},
        {QStringLiteral("blue:xl"), QStringLiteral("Buttons")},
        {QStringLiteral("blue:xi"), QStringLiteral("Buttons")},
        {QStringLiteral("blue:xc"), QStringLiteral("Buttons")},
        {QStringLiteral("blue:xb"), QStringLiteral("Button")},
        {QStringLiteral("blue:xt"), QStringLiteral("Typing")},
        {QStringLiteral("blue:xa"), QStringLiteral("Add a friend")},
    };
    // The table's keys are lower case, so the id is lowered before the lookup. An id without a
    // label comes back as it was given.
    const QString key = gripId.toLower();
    if (key == QLatin1String("box:g") && host.Mode() == Page::Join)
        return QStringLiteral("Open games");
    return labels.value(key, gripId);
}
