#pragma once

// A fuzz target: a function over any bytes that hands them to one of the program's readers of outside
// data and checks what must hold for every input. The same source is built two ways: as a libFuzzer
// program of its own (PELLOQUIN_LIBFUZZER, see scripts/fuzz), and into the replay test, which feeds it
// every input kept under corpus/<name>/.
//
// A broken check names itself and its place: the fuzzer stops at it, the replay test fails the input.

#include <QByteArray>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace Fuzz {

using Body = void (*)(const QByteArray& data);

// Reports a broken check.
void Fail(const char* condition, const char* file, int line);

// The replay test's table of targets by name.
bool Register(const char* name, Body body);

// Sets up what every target needs (the application object) and runs the body on the bytes.
void Run(Body body, const std::uint8_t* data, std::size_t size);

} // namespace Fuzz

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            Fuzz::Fail(#condition, __FILE__, __LINE__);                                                      \
    } while (false)

#ifdef PELLOQUIN_LIBFUZZER
#define PELLOQUIN_FUZZ_ENTRY(name, body)                                                                     \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)                        \
    {                                                                                                        \
        Fuzz::Run(body, data, size);                                                                         \
        return 0;                                                                                            \
    }
#else
#define PELLOQUIN_FUZZ_ENTRY(name, body)                                                                     \
    [[maybe_unused]] static const bool fuzzKept_##name = Fuzz::Register(#name, body);
#endif

// PELLOQUIN_FUZZ_TARGET(name) { ... } defines the target's body over `data`.
#define PELLOQUIN_FUZZ_TARGET(name)                                                                          \
    static void FuzzBody_##name(const QByteArray& data);                                                     \
    PELLOQUIN_FUZZ_ENTRY(name, FuzzBody_##name)                                                              \
    static void FuzzBody_##name(const QByteArray& data)

class FsuaeFolder;

namespace Fuzz {

using Reader = void (*)(const QByteArray& input);

// The first byte chooses one of a target's readers; the rest is that reader's input.
inline void OneOf(const QByteArray& data, std::initializer_list<Reader> readers)
{
    if (!data.isEmpty())
        (*(readers.begin() + static_cast<unsigned char>(data[0]) % readers.size()))(data.mid(1));
}

inline bool HasLineBreak(QStringView text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// No character that moves or hides what follows it (the window's rule for text from outside).
bool IsPlain(const QString& text);

// The temporary program folder, with an FS-UAE folder beside it, where the targets' files go.
const FsuaeFolder& Folder();

} // namespace Fuzz
