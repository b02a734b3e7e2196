#pragma once

// "Suggest changes": the modal window in which the user proposes corrections of one game's catalogue
// data: pick a field, tick the right choices or type the right number or text, add the keys the game
// uses and a note, and send it all to the maker's service in one request. Only what the user changed
// is sent. Nothing in the local catalogue changes. Make a new window for each opening.

#include "catalogue/CatGame.h"
#include "windows/SuggestWindowEdits.h"

#include <QDialog>
#include <QList>

class Catalog;
struct CatAttribute;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class SuggestWindow : public QDialog {
    Q_OBJECT
public:
    explicit SuggestWindow(QWidget* parent = nullptr);

    // Shows the window over the parent until it closes; true when a suggestion was sent and accepted.
    bool Edit(QWidget* parent, const Catalog& catalogue, const CatGamePtr& game, const QString& ticket);

    // The seconds the request may take.
    static int sendTimeoutSeconds;

private:
    QLabel* NewLabel(const QString& text, int left, int top, int width, int height = 22);
    QPushButton* NewButton(const QString& caption, int left, int top, int width);
    QLineEdit* NewBox(int left, int top, int width);
    void Build();
    void FillFields();
    void FirstFill();
    void ShowNumber(bool show);
    const CatAttribute* CurrentAttr() const;
    SuggestEdits::Field FieldOf(const CatAttribute& attribute) const;
    void OnFieldPicked();
    void OnValueTicked(QTreeWidgetItem* item);
    void OnNumberChanged();
    void UpdateCount();
    QString FullNote() const;
    void OnSend();

    const Catalog* Cat = nullptr;
    CatGamePtr Game;
    QString Ticket;
    QList<const CatAttribute*> FieldAttrs;
    SuggestEdits Edits;
    bool Sent = false;
    bool Busy = false;

    QComboBox* FieldPop = nullptr;
    QLabel* DescLabel = nullptr;
    QTreeWidget* ValueList = nullptr;
    QLabel* NumberLabel = nullptr;
    QLineEdit* NumberBox = nullptr;
    QLineEdit* KeysBox = nullptr;
    QLineEdit* NoteBox = nullptr;
    QLabel* CountLabel = nullptr;
    QPushButton* SendButton = nullptr;
};
