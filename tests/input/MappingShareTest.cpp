/*
 * Checks the steps that take a controller mapping from a folder to a web form, and the server's
 * answer back to a readable reason. Files are picked by name, their text is judged by content,
 * single values are read out of it and encoded as form fields, and a reply is sorted by its status
 * and body. The texts and replies are made up here, so no network is needed.
 */
#include "input/MappingShare.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace MappingShare;

namespace {

TEST(MappingShare, IniValue)
{
    // Mixes the line endings \r\n, \r and \n. Keys match in any case, and the value starts after
    // the first equals sign, so the NAME line gives "Twin Pad = X" with its outer blanks gone.
    // Sections don't matter and the first match wins, so "later" is not returned.
    const QString text = "; comment = 1\r\n# type = no\r=bad\rjust words\n  NAME =  Twin Pad = X  \n"
                         "[other]\nname = later\ntype =\ntype = keyboard\n";
    EXPECT_EQ(IniValue(text, "name"), "Twin Pad = X");
    EXPECT_EQ(IniValue(text, "type"), "") << "an empty value ends the search";
    EXPECT_EQ(IniValue(text, "comment"), "");
    // A missing key and an empty value both give an empty string, so a caller can't tell them
    // apart.
    EXPECT_EQ(IniValue(text, "missing"), "");
    EXPECT_EQ(IniValue("a=1\r\nb=2", "b"), IniValue("a=1\nb=2", "b"));
}

TEST(MappingShare, EveryValueIsOneField)
{
    // The buttons value holds & and =. Left unencoded, it would split into extra fields and
    // "who=someone" would pass for the sender.
    const QString content = "[fs-uae-controller]\nname = Pad & Co\nguid = 03ab\nplatform = linux\n"
                            "buttons = 12&who=someone&os=x\naxes = 4\nhats = 1\nballs = 0\n";
    const QUrlQuery form(QString::fromUtf8(Form(content, "1.0.2 build 339", "Linux", "ABC / me")));
    const QList<QPair<QString, QString>> items = form.queryItems(QUrl::FullyDecoded);
    QStringList keys;
    for (const auto& item : items)
        keys.append(item.first);
    // The whole text comes first, then seven values read from it, then the three other arguments.
    // Comparing the full list also catches an extra or doubled key.
    EXPECT_EQ(keys,
        QStringList(
            {"content", "name", "guid", "platform", "buttons", "axes", "hats", "balls", "app", "os", "who"}));
    EXPECT_EQ(form.queryItemValue("buttons", QUrl::FullyDecoded), "12&who=someone&os=x");
    EXPECT_EQ(form.queryItemValue("name", QUrl::FullyDecoded), "Pad & Co");
    EXPECT_EQ(form.queryItemValue("content", QUrl::FullyDecoded), content);
    EXPECT_EQ(form.queryItemValue("who", QUrl::FullyDecoded), "ABC / me");
}

TEST(MappingShare, ReplyKinds)
{
    struct Case {
        int status;
        QByteArray body;
        Reply kind;
        QString reason;
    };
    const QString none = "example.org does not take controller mappings yet %1.";
    // A 200 counts as success only with the expected JSON; a web page with that status means there
    // is no such service, as does status 0. Other failures give the error text, or else the body
    // cut to 150 characters: "{" and 149 x, or the 9 characters of {"error": and 141 brackets.
    const Case cases[] = {
        {200, R"( {"ok":true} )", Reply::Sent, ""},
        {200, R"({"ok":true,"known":true})", Reply::Known, ""},
        {200, "<html>hello</html>", Reply::NoService, none.arg("(200)")},
        {0, "", Reply::NoService, none.arg("(no answer from the server)")},
        {403, R"({"error":"Too many mappings."})", Reply::Refused, "Too many mappings."},
        {400, R"({"message":"no"})", Reply::Refused, R"({"message":"no"})"},
        {500, "{" + QByteArray(200, 'x'), Reply::Refused, "{" + QString(149, 'x')},
        // Written out again, an error nested this deep would overflow the stack.
        {500, R"({"error":)" + QByteArray(200000, '[') + QByteArray(200000, ']') + "}", Reply::Refused,
            R"({"error":)" + QString(141, '[')},
    };
    for (const Case& c : cases) {
        const Answer answer = ReadReply(c.status, c.body, "example.org");
        EXPECT_EQ(answer.kind, c.kind) << c.body.toStdString();
        EXPECT_EQ(answer.reason, c.reason) << c.body.toStdString();
    }
}

TEST(MappingShare, FilesThatQualify)
{
    QTemporaryDir folder;
    // A failed ASSERT leaves just this lambda, so the test goes on with the failure recorded.
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    write("pad.conf", "[fs-uae-controller]\ntype = gamepad\n");
    write("PAD.FS-UAE-CONTROLLER", "[FS-UAE-Controller]\n");
    // The keyboard type stands in another section and in other case, yet it still rules the file
    // out.
    write("keys.conf", "[x]\nTYPE = Keyboard\n[fs-uae-controller]\n");
    write("plain.conf", "[other]\n");
    // The section line comes on top of kMaxFile bytes, so the file is over the limit by that
    // line's length.
    write("big.conf", "[fs-uae-controller]\n" + QByteArray(kMaxFile, '#'));
    write("notes.txt", "[fs-uae-controller]\n");
    // A folder with a matching name is neither listed nor searched.
    QDir(folder.path()).mkpath("folder.conf");
    write("folder.conf/inside.conf", "[fs-uae-controller]\n");
    QStringList names;
    for (const QString& file : MappingFiles(folder.path()))
        names.append(QFileInfo(file).fileName());
    // Sorting makes the comparison independent of the listing order; capitals sort before small
    // letters.
    names.sort();
    EXPECT_EQ(
        names, QStringList({"PAD.FS-UAE-CONTROLLER", "big.conf", "keys.conf", "pad.conf", "plain.conf"}));
    // The listing went by name alone; SentText looks at the content and answers with an empty text
    // for a file that must not be sent.
    EXPECT_FALSE(SentText(folder.filePath("pad.conf")).isEmpty());
    EXPECT_FALSE(SentText(folder.filePath("PAD.FS-UAE-CONTROLLER")).isEmpty());
    EXPECT_TRUE(SentText(folder.filePath("keys.conf")).isEmpty());
    EXPECT_TRUE(SentText(folder.filePath("plain.conf")).isEmpty());
    EXPECT_TRUE(SentText(folder.filePath("big.conf")).isEmpty());
    EXPECT_TRUE(SentText(folder.filePath("missing.conf")).isEmpty());
}

} // namespace
