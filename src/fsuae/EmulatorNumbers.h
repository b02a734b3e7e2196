#pragma once

// Numbers and words as FS-UAE 3.1.66 and its UAE core read them from their settings.

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <initializer_list>

namespace FSUAE {

struct CNumber {
    qint64 value = 0;
    bool whole = false; // digits, and nothing after them
};

// The number C's strtoll reads at the start of the text: blanks and a sign in front, "0x" for hex and
// a leading 0 for octal where the base is 0; the largest number where it is larger.
CNumber ReadC(const QByteArray& text, int base);

// A memory size in KB as FS-UAE reads it (fs_uae_memory_kb_from_string) into its C int: C's number in
// any base, times 1024 with "M" behind it; without "K" or "M", a number of a small memory (chip, slow)
// from 32 up and any other memory's number from 1024 up is KB, a smaller one MB.
qint32 MemoryKb(const QString& value, bool small);

// UAE's yes (cfgfile_yesno): "yes", "y", "true", "t" or "1" in any case; any other value is no.
bool UaeYes(const QString& value);

// The place of the value in one of UAE's tables (cfgfile_strval, any case), "yes"/"true" 1 and
// "no"/"false" 0 besides; -1 for another value, which leaves the option as it was.
int UaeTable(const QString& value, std::initializer_list<QLatin1String> table);

// UAE's options that add a hard drive: filesystem, filesystem2, hardfile, hardfile2 and uaehf<n>.
bool UaeDriveOption(const QString& name);

// FS-UAE's comparison of its own words (fs_uae_values_matches): letters, digits and "+" only, in any case.
bool SameWord(const QString& value, QLatin1String word);

} // namespace FSUAE
