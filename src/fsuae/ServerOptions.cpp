#include "fsuae/ServerOptions.h"

#include "fsuae/ServerKeys.h"
#include "fsuae/ServerMemorySizes.h"
#include "fsuae/ServerOptionRows.h"
#include "fsuae/ViewportValue.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace FSUAE {

namespace {

QRegularExpression Whole(const char* pattern)
{
    return QRegularExpression(QStringLiteral("^(") + QLatin1String(pattern) + QStringLiteral(")$"));
}

struct CompiledRow {
    QRegularExpression keys;
    QRegularExpression values; // a Pattern row's
    const ServerRow* row;
};

const CompiledRow* RowOf(const QString& key)
{
    static const QList<CompiledRow> rows = [] {
        QList<CompiledRow> made;
        for (const ServerRow& row : ServerRows())
            made.append({Whole(row.keys), Whole(row.values), &row});
        return made;
    }();
    for (const CompiledRow& row : rows)
        if (row.keys.match(key).hasMatch())
            return &row;
    return nullptr;
}

// FS-UAE compares such words by their letters, digits and "+" alone, in any case.
QString Compared(const QString& word)
{
    QString kept;
    for (const QChar c : word)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+'))
            kept += c.toLower();
    return kept;
}

std::optional<QString> FromWords(const char* words, const QString& value)
{
    const QString compared = Compared(value);
    for (const QString& word : QString::fromLatin1(words).split(QLatin1Char('|')))
        if (Compared(word) == compared)
            return word;
    return std::nullopt;
}

std::optional<QString> Number(const QString& value, qint64 low, qint64 high)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]{1,10}$"));
    if (!number.match(value).hasMatch())
        return std::nullopt;
    const qint64 n = value.toLongLong();
    return n >= low && n <= high ? std::optional(QString::number(n)) : std::nullopt;
}

// UAE reads a number in decimal, or in hex behind "0x".
std::optional<QString> UaeNumber(const QString& value, qint64 low, qint64 high)
{
    static const QRegularExpression hex(QStringLiteral("^0[xX][0-9a-fA-F]{1,8}$"));
    if (!hex.match(value).hasMatch())
        return Number(value, low, high);
    const qint64 n = value.mid(2).toLongLong(nullptr, 16);
    return n >= low && n <= high ? std::optional(value.toLower()) : std::nullopt;
}

// UAE's yes and no as it reads them (cfgfile_yesno), in any letter case.
std::optional<QString> YesNo(const QString& value)
{
    static const QStringList forms = {"yes", "y", "true", "t", "1", "no", "n", "false", "f", "0"};
    return forms.contains(value.toLower()) ? std::optional(value) : std::nullopt;
}

// FS-UAE reads the key as two hex digits ("%02x"), so "0x59" would give it none; written as the digits.
std::optional<QString> RawKey(const QString& value, qint64 high)
{
    static const QRegularExpression key(QStringLiteral("^(0[xX])?([0-9a-fA-F]{1,2})$"));
    const QRegularExpressionMatch match = key.match(value);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 n = match.captured(2).toLongLong(nullptr, 16);
    return n <= high ? std::optional(QStringLiteral("%1").arg(n, 2, 16, QLatin1Char('0'))) : std::nullopt;
}

// A word of UAE's table as it compares them (any letter case), or its place in the table.
std::optional<QString> UaeIndex(const char* words, const QString& value, qint64 high)
{
    const QStringList table = QString::fromLatin1(words).split(QLatin1Char('|'));
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (table[i].compare(value, Qt::CaseInsensitive) == 0)
            return QString::number(i);
    }
    return Number(value, 0, high);
}

// FS-UAE and this program take the slot from the value's leading whole number, whatever follows it;
// FS-UAE is given that slot alone.
std::optional<QString> Slot(const QString& value, qint64 low, qint64 high)
{
    static const QRegularExpression slot(QStringLiteral("^0*([0-9]{1,10})(?![0-9])"));
    const QRegularExpressionMatch match = slot.match(value);
    return match.hasMatch() ? Number(match.captured(1), low, high) : std::nullopt;
}

// A part of a name that steps up or stays where it is, on any system: dots and blanks alone.
bool Steps(const QString& part)
{
    return std::all_of(
        part.cbegin(), part.cend(), [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); });
}

// The name below the media folder that the value gives, with "/" between its parts: a relative name, or
// one below the folder given with "$BASE/" or the FS-UAE folder in front. None when it leaves the media
// folder, names the folder itself, or holds a ":" (a device, or a field of UAE's).
std::optional<QString> MediaName(QString value, const QString& folder, const QString& fsuaeFolder)
{
    value.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& root : {QStringLiteral("$BASE/"), fsuaeFolder + QLatin1Char('/')}) {
        const bool base = root.startsWith(QLatin1Char('$'));
        if (root.size() > 1 && value.startsWith(root, base ? Qt::CaseInsensitive : Qt::CaseSensitive)) {
            value = value.mid(root.size());
            if (!value.startsWith(folder + QLatin1Char('/')))
                return std::nullopt;
            value = value.mid(folder.size() + 1);
            break;
        }
    }
    if (value.startsWith(QLatin1Char('/')) || value.startsWith(QLatin1Char('~'))
        || value.startsWith(QLatin1Char('$')) || value.contains(QLatin1Char(':')))
        return std::nullopt;
    QStringList parts;
    for (const QString& part : value.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (Steps(part))
            return std::nullopt;
        parts.append(part);
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char('/'));
}

ServerOption Media(const QString& folder, const QString& value, const QString& fsuaeFolder)
{
    // FS-UAE pastes a hard drive's or CD's path into UAE's fields, which a "," would cut.
    const std::optional<QString> name = MediaName(value, folder, fsuaeFolder);
    const bool field = folder == QLatin1String("Hard Drives") || folder == QLatin1String("CD-ROMs");
    if (!name || (field && name->contains(QLatin1Char(','))))
        return {ServerVerdict::Outside, {}};
    const QString root = fsuaeFolder.isEmpty() ? QStringLiteral("$BASE") : fsuaeFolder;
    return {ServerVerdict::Allowed, root + QLatin1Char('/') + folder + QLatin1Char('/') + *name};
}

std::optional<QString> Valued(const CompiledRow& compiled, const QString& value)
{
    const ServerRow& row = *compiled.row;
    // FS-UAE reads a size with strtoll in any base (a leading "0" for octal) into an int of KB.
    static const QRegularExpression memory(
        QStringLiteral("^((0|[1-9][0-9]{0,6})[Kk]?|(0|[1-9][0-9]{0,5})[Mm])$"));
    switch (row.kind) {
    case ServerKind::Number:
        return Number(value, row.low, row.high);
    case ServerKind::Memory:
        return memory.match(value).hasMatch() ? std::optional(value) : std::nullopt;
    case ServerKind::Word:
        return FromWords(row.values, value);
    case ServerKind::Pattern:
        return compiled.values.match(value).hasMatch() ? std::optional(value) : std::nullopt;
    case ServerKind::Action:
        return compiled.values.match(value.toLower()).hasMatch() ? std::optional(value.toLower())
                                                                 : std::nullopt;
    case ServerKind::UaeNumber:
        return UaeNumber(value, row.low, row.high);
    case ServerKind::YesNo:
        return YesNo(value);
    case ServerKind::Slot:
        return Slot(value, row.low, row.high);
    case ServerKind::Viewport:
        return ViewportValue(value, false);
    case ServerKind::RtgViewport:
        return ViewportValue(value, true);
    case ServerKind::RawKey:
        return RawKey(value, row.high);
    case ServerKind::UaeIndex:
        return UaeIndex(row.values, value, row.high);
    case ServerKind::Media:
    case ServerKind::Obsolete:
        break;
    }
    return std::nullopt;
}

} // namespace

ServerOption JudgeServerOption(const QString& key, const QString& value, const QString& fsuaeFolder)
{
    const CompiledRow* compiled = RowOf(key);
    const ServerRow* row = compiled ? compiled->row : nullptr;
    if (!row)
        return {ServerVerdict::NotListed, {}};
    if (row->kind == ServerKind::Obsolete)
        return {ServerVerdict::Obsolete, {}};
    static const QLatin1String keyLine("keyboard_key_");
    if (row->kind == ServerKind::Action && ServerKeyReserved(key.mid(keyLine.size())))
        return {ServerVerdict::Reserved, {}};
    // FS-UAE hands UAE an empty value as it stands, which some options end FS-UAE on.
    if (value.isEmpty())
        return {ServerVerdict::Default, {}};
    // FS-UAE's word for its own Kickstart, as it compares it: it loads no file then.
    if (key == QLatin1String("kickstart_file") && value == QLatin1String("internal"))
        return {ServerVerdict::Allowed, value};
    QString folder = fsuaeFolder;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (row->kind == ServerKind::Media)
        return Media(QLatin1String(row->values), value, folder);
    const std::optional<QString> written = Valued(*compiled, value);
    if (!written)
        return {ServerVerdict::BadValue, {}};
    if (!MemorySizeTaken(key, *written))
        return {ServerVerdict::Refused, {}};
    // No dongle is UAE's default; UAE reads its number 0 as no word of its table.
    if (key == QLatin1String("uae_dongle") && *written == QLatin1String("0"))
        return {ServerVerdict::Default, {}};
    return {ServerVerdict::Allowed, *written};
}

QString MediaFolderOf(const QString& key)
{
    const CompiledRow* row = RowOf(key);
    return row && row->row->kind == ServerKind::Media ? QLatin1String(row->row->values) : QString();
}

} // namespace FSUAE
