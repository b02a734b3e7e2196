// The files and texts about controllers and keys: the setting `pad_keys`, keyboard layout files,
// FS-UAE's controller mapping files and the device helper's listing of controllers and mice.

#include "FuzzTarget.h"

#include "core/JsonRead.h"
#include "core/Prefs.h"
#include "fsuae/DeviceHelper.h"
#include "fsuae/PadVersions.h"
#include "fsuae/TextRules.h"
#include "input/MappingShare.h"
#include "keys/LayoutFile.h"
#include "keys/LayoutKeys.h"
#include "keys/PadKeyVersions.h"

#include "support/FsuaeFolder.h"

#include <QRegularExpression>

namespace {

// Only lines of the window's tables reach FS-UAE, and the window's store writes back what it read.
void PadKeys(const QByteArray& input)
{
    const QString text = QString::fromUtf8(input);
    if (!Prefs::Write(QStringLiteral("pad_keys"), text))
        return;
    static const QRegularExpression line(
        QStringLiteral("^keyboard_key_[a-z0-9_]+ = action_joy_1_[a-z0-9_]+$"));
    const auto all = FSUAE::PadVersions();
    FUZZ_CHECK(all.is_object());
    Keys::PadKeyStore store(all);
    for (auto pad = all.begin(); pad != all.end(); ++pad) {
        const QString padName = QString::fromStdString(pad.key());
        for (const QString& version : FSUAE::PadVersionNames(padName)) {
            for (const QString& keyLine : FSUAE::PadVersionLines(1, padName, version))
                FUZZ_CHECK(line.match(keyLine).hasMatch());
            const QString entry = padName + QStringLiteral(" · ") + version;
            const QStringList resolved
                = FSUAE::ResolvePadVersions({QStringLiteral("joystick_port_1 = ") + entry});
            for (qsizetype i = 1; i < resolved.size(); ++i) {
                FUZZ_CHECK(resolved[i].startsWith(QLatin1String("# ")) || line.match(resolved[i]).hasMatch());
                FUZZ_CHECK(!FSUAE::Rules::BreaksLine(resolved[i]) || FSUAE::Rules::BreaksLine(entry));
            }
            const QMap<QString, QString> keys = store.Keys(padName, version);
            if (!keys.isEmpty() && store.Commit(padName, version, version, keys))
                FUZZ_CHECK(store.Keys(padName, version) == keys);
        }
    }
    const QString written = store.Text();
    const auto reread = JsonRead::Parse(written.toStdString());
    FUZZ_CHECK(!reread.is_discarded());
    FUZZ_CHECK(Keys::PadKeyStore(reread).Text() == written);
}

// A layout file read, written and read again keeps its keys and its bytes, and its text is then a fixed
// point.
void Layout(const QByteArray& input)
{
    const Keys::LayoutContent content = Keys::ParseLayout(input);
    FUZZ_CHECK(content.keys.size() == Keys::LayoutActionCount());
    for (const int key : content.keys)
        FUZZ_CHECK(key >= -1 && key < Keys::LayoutKeyCount());
    const QByteArray written = Keys::LayoutFileText(content, content.keys);
    FUZZ_CHECK(written.contains(input));
    const Keys::LayoutContent reread = Keys::ParseLayout(written);
    FUZZ_CHECK(reread.keys == content.keys);
    FUZZ_CHECK(Keys::LayoutFileText(reread, reread.keys) == written);
}

void Mapping(const QByteArray& input)
{
    const QString text = QString::fromUtf8(input);
    for (const QString& key : {QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("guid")}) {
        const QString value = MappingShare::IniValue(text, key);
        FUZZ_CHECK(!Fuzz::HasLineBreak(value) && value == value.trimmed());
    }
    Fuzz::Folder().Write(QStringLiteral("mapping.conf"), input);
    const QString sent = MappingShare::SentText(Fuzz::Folder().File(QStringLiteral("mapping.conf")));
    FUZZ_CHECK(sent.isEmpty() || sent == text);
    if (!sent.isEmpty())
        FUZZ_CHECK(sent.contains(QLatin1String("[fs-uae-controller]"), Qt::CaseInsensitive));
    MappingShare::Form(text, QStringLiteral("app"), QStringLiteral("Linux"), QStringLiteral("who"));
}

// Names from the listing go into configuration lines and menus: one line each.
void Listing(const QByteArray& input)
{
    const QString output = QString::fromUtf8(input);
    const QStringList pads = FSUAE::ControllerNames(output);
    for (const QString& name : pads)
        FUZZ_CHECK(!Fuzz::HasLineBreak(name));
    const QStringList mice = FSUAE::MouseNames(output);
    FUZZ_CHECK(!mice.isEmpty() && mice.first() == QLatin1String("mouse"));
    for (const QString& name : mice)
        FUZZ_CHECK(!Fuzz::HasLineBreak(name));
}

} // namespace

PELLOQUIN_FUZZ_TARGET(input_files)
{
    Fuzz::OneOf(data, {PadKeys, Layout, Mapping, Listing});
}
