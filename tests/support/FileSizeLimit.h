#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

#include <sys/resource.h>

// Runs the body in a forked child whose files cannot grow past `limitBytes`: a write past the limit
// fails ("File too large") as on a full disk, instead of ending the child. The body's answer, or none
// when the child did not end normally.
std::optional<bool> RunWithFileSizeLimit(qint64 limitBytes, const std::function<bool()>& body);

// While it lives, this process's files cannot grow past `limitBytes`: a write past the limit fails
// ("File too large") as on a full disk, and children started meanwhile inherit the limit. Only the
// soft limit is lowered, so the old one comes back at the end. Nothing may be printed meanwhile.
class FileSizeLimitScope {
public:
    explicit FileSizeLimitScope(qint64 limitBytes);
    ~FileSizeLimitScope();
    FileSizeLimitScope(const FileSizeLimitScope&) = delete;
    FileSizeLimitScope& operator=(const FileSizeLimitScope&) = delete;

private:
    rlimit saved{};
    void (*savedHandler)(int) = nullptr;
};
