/*
 * Hands web addresses and folders to the desktop as URLs through one shared function, and reports
 * by the return value whether that worked. Showing the fallback window is left to the caller, as
 * Open and OpenFolder never do it themselves. Both kinds of fallback share one window builder and
 * one record of the window on show, so at most one is tracked at a time.
 */
#include "mainwindow/shell/Browser.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace Browser {

namespace {

// Held in a function so that it is built on first use, whatever the order in which other statics
// are set up.
std::function<bool(const QUrl&)>& Opener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

// The window deletes itself on closing, and the guarded pointer then turns null, so Unopened never
// returns a dead dialog.
QPointer<QDialog>& Shown()
{
    static QPointer<QDialog> shown;
    return shown;
}

QLineEdit* CopyField(QWidget* parent, const QString& text, const QString& name)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setCursorPosition(0);
    // The width follows the text only up to its first 120 characters: a 300-character address asks
    // for no more room than those 120 plus 24 pixels, and the rest scrolls.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(text.left(120)) + 24);
    return field;
}

bool OpenOnDesktop(const QUrl& url)
{
    if (Opener())
        return Opener()(url);
    return QDesktopServices::openUrl(url);
}

void ShowToCopy(
    QWidget* parent, const QString& title, const QString& why, const QString& address, const QString& code)
{
    // Deleting at once, rather than closing, clears the record before the new window is stored;
    // with none shown this deletes null, which does nothing.
    delete Shown().data();
    auto* window = new QDialog(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    auto* column = new QVBoxLayout(window);
    auto* text = new QLabel(why, window);
    // Plain text keeps characters such as "<" in the message from being read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    column->addWidget(text);
    QLineEdit* field = CopyField(window, address, QStringLiteral("address"));
    column->addWidget(field);
    if (!code.isEmpty()) {
        auto* codeText = new QLabel(QStringLiteral("The code to enter there:"), window);
        codeText->setTextFormat(Qt::PlainText);
        column->addWidget(codeText);
        column->addWidget(CopyField(window, code, QStringLiteral("code")));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
    // The Close button has the reject role, so it arrives as `rejected`; without this connection
    // pressing it would leave the window open.
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::reject);
    column->addWidget(buttons);
    Shown() = window;
    window->show();
    // With the focus on the address and all of it selected, the copy shortcut works straight away.
    field->setFocus();
    field->selectAll();
}

} // namespace

bool Open(const QString& address)
{
    return OpenOnDesktop(QUrl(address));
}

bool OpenFolder(const QString& folder)
{
    return OpenOnDesktop(QUrl::fromLocalFile(folder));
}

void ShowUnopened(QWidget* parent, const QString& why, const QString& address, const QString& code)
{
    ShowToCopy(parent, QStringLiteral("No web browser"), why, address, code);
}

void ShowUnopenedFolder(QWidget* parent, const QString& folder)
{
    ShowToCopy(parent, QStringLiteral("No file manager"),
        QStringLiteral("No file manager could be opened. Open this folder in one:"),
        QDir::toNativeSeparators(folder), {});
}

QDialog* Unopened()
{
    return Shown().data();
}

void SetOpenerForTest(std::function<bool(const QUrl&)> opener)
{
    Opener() = std::move(opener);
}

} // namespace Browser
