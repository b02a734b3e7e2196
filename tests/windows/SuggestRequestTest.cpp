// The suggestion as it is sent: the JSON text, its packed form body and the words of a failure.

#include "windows/SuggestWindowRequest.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Fills a Content by hand and compares the exact text that is made from it, so key order and
// spacing count. Json writes the compact text, Body packs that same text into the form field p,
// and Failure turns a status and a reply into words for the user. The app entry is not part of
// Content: when the program's version text changes, the expected JSON and its packed form change
// too.
TEST(SuggestRequest, KeysOnly)
{
    SuggestRequest::Content content{QStringLiteral("single-player/Skyrace.fs-uae"),
        QStringLiteral("Skyrace (WHD)"), QStringLiteral("Keyboard keys: Space = fire"), {}, {}};
    EXPECT_EQ(SuggestRequest::Json(content),
        R"j({"file":"single-player/Skyrace.fs-uae","name":"Skyrace (WHD)","note":"Keyboard keys: Space = fire",)j"
        R"j("app":"1.0.2 build 339","changes":[]})j");
    // The Base64 text goes without its closing "=" signs: the last "}" is packed as "fQ", not
    // "fQ==".
    EXPECT_EQ(SuggestRequest::Body(content),
        QByteArray(
            "p=eyJmaWxlIjoic2luZ2xlLXBsYXllci9Ta3lyYWNlLmZzLXVhZSIsIm5hbWUiOiJTa3lyYWNlIChXSEQpIiwibm90ZSI6Ik"
            "tleWJvYXJkIGtleXM6IFNwYWNlID0gZmlyZSIsImFwcCI6IjEuMC4yIGJ1aWxkIDMzOSIsImNoYW5nZXMiOltdfQ"));
}

TEST(SuggestRequest, ValueChangesComeBeforeTextChanges)
{
    SuggestRequest::Content content;
    content.file = QStringLiteral("a/b.fs-uae");
    content.name = QStringLiteral("B \"1\"");
    // Put in as 9, then 4, the values come out by id; text 2 still follows them. An empty list or
    // a null string is written out, since it clears the field.
    content.changes.insert(9, {});
    content.changes.insert(4, {3, 7});
    content.textChanges.insert(2, QStringLiteral(" new text "));
    content.textChanges.insert(8, QString());
    EXPECT_EQ(SuggestRequest::Json(content),
        R"j({"file":"a/b.fs-uae","name":"B \"1\"","note":"","app":"1.0.2 build 339","changes":[)j"
        R"j({"attr":4,"values":[3,7]},{"attr":9,"values":[]},{"attr":2,"text":"new text"},{"attr":8,"text":""}]})j");
}

TEST(SuggestRequest, FailureWords)
{
    // Only a JSON object with an "error" text supplies its own words; other replies give the
    // status, or "no answer" for 0.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "", "files.example could not be reached (no answer from the server)."},
        {500, "<html>oops</html>", "files.example could not be reached (500)."},
        {403, R"j({"error":"Your ticket has run out."})j", "Your ticket has run out."},
        {400, R"j({"message":"no"})j", "files.example could not be reached (400)."},
        {400, R"j(["error"])j", "files.example could not be reached (400)."},
    };
    for (const auto& [status, reply, words] : cases)
        EXPECT_EQ(SuggestRequest::Failure(status, QByteArray(reply), QStringLiteral("files.example")),
            QString::fromUtf8(words))
            << status;
}

} // namespace
