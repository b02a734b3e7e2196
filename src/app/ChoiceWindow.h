#pragma once

// The program's small modal question window: a choice among a column of buttons, or one line of text.
// The heading and the detail show whole, the window growing with them. Make a new one for each
// question.

#include <QDialog>
#include <QList>
#include <QSet>

class QLineEdit;
class QPushButton;

class ChoiceWindow : public QDialog {
    Q_OBJECT
public:
    explicit ChoiceWindow(QWidget* parent = nullptr);

    // Indexes of choices shown greyed.
    QSet<int> Disabled;

    // The index of the pressed choice, or -1 when the window was closed without one.
    int Ask(QWidget* parent, const QString& title, const QString& heading, const QString& detail,
        const QStringList& choices, int defaultIndex);

    // True with the field's text in `text` when "OK" was pressed; false (text untouched) when closed.
    bool AskText(QWidget* parent, const QString& title, const QString& heading, const QString& detail,
        const QString& initial, int maxLength, QString& text);

    static constexpr int Width = 540;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int AddTexts(const QString& title, const QString& heading, const QString& detail);
    QPushButton* AddButton(const QString& caption, const QRect& place);
    void ShowModal(QWidget* parent);
    void OnChoice(QPushButton* button);

    QList<QPushButton*> Buttons;
    int Chosen = -1;
    QLineEdit* Field = nullptr;
    QString TypedText;
};
