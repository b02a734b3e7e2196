/*
 * Finds picture files for a configuration name and makes a thumbnail of the first. Files turns the
 * name into its forms, the forms into letter folders, and tries each combination with both
 * extensions; AddNumbered then collects the numbered variants. The nesting of the loops is the
 * order of preference, and one set of paths shared by the whole search keeps a file from being
 * listed twice.
 */
#include "mainwindow/pictures/LocalPictures.h"

#include "mainwindow/gamepage/PlainFileName.h"
#include "mainwindow/pictures/PictureDecode.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSet>

namespace LocalPictures {

namespace {

void AddOnce(QStringList& list, const QString& item)
{
    if (!list.contains(item))
        list.append(item);
}

// Gives the absolute path, by which the search recognises duplicates, or an empty string when the
// name is not plain or no such file exists.
QString Existing(const QDir& folder, const QString& file)
{
    if (!PlainFileName::IsPlain(file))
        return {};
    const QFileInfo info(folder.filePath(file));
    return info.isFile() ? info.absoluteFilePath() : QString();
}

// The numbered files of one form and extension in one folder: 1 unnumbered, then "_2" or "_02" and so
// on, ending at the first gap from 2.
void AddNumbered(const QDir& folder, const QString& form, const QString& extension, QSet<QString>& seen,
    QStringList& result, bool thumbOnly)
{
    for (int m = 1; m <= 30; ++m) {
        QString file;
        if (m == 1) {
            file = Existing(folder, form + extension);
        } else {
            // Number 2 is tried as "_2" and then as "_02"; from 10 on both spellings are the same.
            file = Existing(folder, form + QLatin1Char('_') + QString::number(m) + extension);
            if (file.isEmpty())
                file = Existing(folder,
                    form + QLatin1Char('_') + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))
                        + extension);
        }
        if (file.isEmpty()) {
            // A missing unnumbered file does not end the search, as a folder may start at 2; any
            // later gap does.
            if (m == 1)
                continue;
            return;
        }
        // A file found before is passed over, but the numbers after it are still tried.
        if (seen.contains(file))
            continue;
        seen.insert(file);
        result.append(file);
        if (thumbOnly)
            return;
    }
}

} // namespace

// "The Settlers" gives itself, "Settlers" and "Settlers, The"; "Settlers, The" gives itself,
// "Settlers" and "The Settlers". A name with nothing left beside the article keeps its one form.
QStringList NameForms(const QString& name)
{
    QStringList forms{name};
    QString rest;
    if (name.startsWith(QLatin1String("The ")))
        rest = name.mid(4).trimmed();
    else if (name.size() > 5 && name.endsWith(QLatin1String(", The")))
        rest = name.chopped(5).trimmed();
    if (!rest.isEmpty()) {
        AddOnce(forms, rest);
        AddOnce(forms, QStringLiteral("The ") + rest);
        AddOnce(forms, rest + QStringLiteral(", The"));
    }
    return forms;
}

// "The Settlers" and "Settlers" give "T", "S" and ""; "1942" gives "0", "#", "1" and "". Only A to
// Z count as letters, so an accented initial is also looked for under "0" and "#".
QStringList LetterFolders(const QStringList& forms)
{
    QStringList letters;
    for (const QString& form : forms) {
        if (form.isEmpty())
            continue;
        const QChar c = form.at(0).toUpper();
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            AddOnce(letters, QString(c));
        } else {
            AddOnce(letters, QStringLiteral("0"));
            AddOnce(letters, QStringLiteral("#"));
            AddOnce(letters, QString(c));
        }
    }
    letters.append(QString());
    return letters;
}

QStringList Files(const QString& root, const QString& name, bool thumbOnly)
{
    QStringList result;
    if (root.isEmpty() || name.isEmpty())
        return result;
    QStringList forms;
    for (const QString& form : NameForms(name)) {
        if (PlainFileName::IsPlain(form))
            forms.append(form);
    }
    const QStringList letters = LetterFolders(forms);
    QSet<QString> seen;
    // Titles come first, so a thumbnail is taken from a title picture where there is one.
    for (const char* pictureFolder : {"Titles", "Screenshots", "Covers"}) {
        const QDir pf(QDir(root).filePath(QString::fromLatin1(pictureFolder)));
        if (!pf.exists())
            continue;
        for (const QString& letter : letters) {
            // A name starting with a dot gives the letter ".", which would be the picture folder
            // itself; the empty entry already stands for that.
            if (!letter.isEmpty() && (letter == QLatin1String(".") || !PlainFileName::IsPlain(letter)))
                continue;
            const QDir lf = letter.isEmpty() ? pf : QDir(pf.filePath(letter));
            if (!QFileInfo(lf.path()).isDir())
                continue;
            for (const QString& form : forms) {
                for (const char* extension : {".png", ".jpg"}) {
                    AddNumbered(lf, form, QString::fromLatin1(extension), seen, result, thumbOnly);
                    if (thumbOnly && !result.isEmpty())
                        return result;
                }
            }
        }
    }
    return result;
}

QImage Thumb(const QString& root, const QString& name)
{
    const QStringList files = Files(root, name, true);
    if (files.isEmpty())
        return {};
    const QImage picture = PictureDecode::FromFile(files.first(), PictureDecode::LargestShown());
    if (picture.isNull() || picture.width() < 1)
        return {};
    const int tw = std::min(picture.width(), 320);
    // 640 x 512 becomes 320 x 256; 2000 x 3 would come to a height of 0 and is raised to 1. A
    // picture narrower than 320 keeps its size. The product is taken in 64 bits so that it cannot
    // overflow.
    const int th = std::max(1, int(double(qint64(picture.height()) * tw) / picture.width()));
    QImage thumb(tw, th, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, which would show through the transparent parts of the
    // picture.
    thumb.fill(Qt::transparent);
    QPainter g(&thumb);
    g.drawImage(QRect(0, 0, tw, th), picture);
    return thumb;
}

} // namespace LocalPictures
