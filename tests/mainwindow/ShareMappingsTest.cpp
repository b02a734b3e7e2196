#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/WindowShell.h"
#include "support/FsuaeFolder.h"
#include "support/StandIn.h"

#include "PadFakeHost.h"

#include <QFile>
#include <QHash>
#include <QLabel>

#include <gtest/gtest.h>

#include <optional>

namespace share_mappings_test {

class ShareMappings : public testing::Test {
protected:
    ShareMappings()
    {
        standIn.PointProgramAtIt();
        shell.SetStatusLabel(new QLabel(&window));
        pad.emplace(ui, shell, host);
        // The ampersands are deliberate: sent unescaped, "10&os=x" would break off after 10 and
        // add a second os field.
        folder.WriteFsuae("Controllers/twin_pad_10_4_1_0_linux.conf",
            "[fs-uae-controller]\nname = Twin Pad & Co\nbuttons = 10&os=x\n");
        folder.WriteFsuae("Controllers/arcade.fs-uae-controller", "[fs-uae-controller]\nname = Arcade\n");
        // The name file of the same saved mapping: one mapping, sent once.
        folder.WriteFsuae("Controllers/arcade_8_2_0_0_linux.conf", "[fs-uae-controller]\nname = Arcade\n");
        folder.WriteFsuae("Controllers/keys.conf", "[fs-uae-controller]\ntype = keyboard\n");
        folder.WriteFsuae("Controllers/other.conf", "[something else]\n");
    }

    // The fields of each mapping sent.
    QList<QHash<QString, QString>> Sent() const
    {
        QList<QHash<QString, QString>> forms;
        for (const StandInRequest& request : standIn.Requests()) {
            if (request.path != "/api/controllers.php")
                continue;
            // The reference stays good only until forms grows again, so it is not kept beyond this
            // turn of the loop.
            QHash<QString, QString>& form = forms.emplaceBack();
            for (const auto& [name, value] : request.Packed())
                form.insert(name, value);
        }
        return forms;
    }

    FsuaeFolder folder;
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    QWidget window;
    PageControls ui;
    WindowShell shell;
    PadFakeHost host;
    // Declared last so that it is destroyed first, while the ui, shell and host it was given still
    // exist.
    std::optional<PadInput> pad;
};

TEST_F(ShareMappings, SentKnownRefusedAndNoService)
{
    ASSERT_TRUE(standIn.Running());
    pad->ShareControllerMappings();
    ASSERT_FALSE(host.told.isEmpty());
    EXPECT_EQ(host.told.last(), "Sent 2 controller mapping(s). Thank you!");
    EXPECT_EQ(shell.StatusText(), host.told.last());
    EXPECT_EQ(host.askedDetail,
        "The Pelloquin team looks at them and adds good ones to a later Pelloquin, so the same controllers "
        "work for everyone without mapping.\n\nSent with them: your name-tag (ABC), Linux and the "
        "Pelloquin build.")
        << "every mapping is sent each time: none is skipped";
    const QList<QHash<QString, QString>> forms = Sent();
    ASSERT_EQ(forms.size(), 2) << "keyboards, other files and a second copy are passed over";
    QStringList names;
    for (const QHash<QString, QString>& form : forms) {
        EXPECT_EQ(form.value("os"), "Linux");
        EXPECT_EQ(form.value("who"), "ABC");
        EXPECT_EQ(form.value("app"), "1.0.2 build 339");
        names.append(form.value("name"));
        if (names.last() == "Twin Pad & Co") {
            EXPECT_EQ(form.value("buttons"), "10&os=x");
        }
    }
    // Sorted because the order in which the files are sent is not part of the check.
    names.sort();
    EXPECT_EQ(names, QStringList({"Arcade", "Twin Pad & Co"})) << "a value with \"&\" stays one field";

    // The counts in each message add up to the two mappings: here 0 new and 2 known, next 0 new, 1
    // known and 1 refused.
    pad->ShareControllerMappings();
    EXPECT_EQ(host.told.last(), "Sent 0 controller mapping(s). Thank you! 2 had been sent before.");

    // The refusal meets just one of the two mappings and the other is still sent, so a 403 does
    // not end the round. The error text of the reply is passed on to the user.
    ASSERT_TRUE(
        standIn.SetRule("/api/controllers.php", {403, 0, QByteArray(R"({"error":"Not now."})"), 1, 0}));
    pad->ShareControllerMappings();
    EXPECT_EQ(host.told.last(),
        "Sent 0 controller mapping(s). Thank you! 1 had been sent before. 1 could not be sent: Not now.");

    ASSERT_TRUE(standIn.SetRule("/api/controllers.php", {404, 0, QByteArray("<html>gone</html>"), 0, 0}));
    // Requests pile up over the rounds, so only the growth is compared. One request goes out, yet
    // both mappings are reported as not sent.
    const qsizetype before = Sent().size();
    pad->ShareControllerMappings();
    EXPECT_EQ(host.told.last(),
        "Sent 0 controller mapping(s). Thank you! 2 could not be sent: 127.0.0.1 does not take controller "
        "mappings yet (404).");
    EXPECT_EQ(Sent().size(), before + 1) << "sending stops at the first no-service reply";
}

TEST_F(ShareMappings, NothingIsSentWithoutConsentOrMappings)
{
    // A refusal is silent: no message and no request.
    host.askAnswer = false;
    pad->ShareControllerMappings();
    EXPECT_TRUE(host.told.isEmpty());
    EXPECT_TRUE(Sent().isEmpty());

    for (const char* name :
        {"twin_pad_10_4_1_0_linux.conf", "arcade.fs-uae-controller", "arcade_8_2_0_0_linux.conf"})
        QFile::remove(folder.Fsuae(QStringLiteral("Controllers/") + QLatin1String(name)));
    // Consent is still refused, yet the user gets a message: having nothing to send is settled
    // before the question is asked.
    pad->ShareControllerMappings();
    ASSERT_EQ(host.told.size(), 1) << "a keyboard's file is no mapping to send";
    EXPECT_TRUE(host.told[0].startsWith("There are no controller mappings in FS-UAE/Controllers yet."));

    // A missing folder is treated like one without mappings.
    QDir(folder.Fsuae("Controllers")).removeRecursively();
    pad->ShareControllerMappings();
    ASSERT_EQ(host.told.size(), 2);
    EXPECT_TRUE(host.told[1].startsWith("There are no controller mappings in FS-UAE/Controllers yet."));
}

} // namespace share_mappings_test
