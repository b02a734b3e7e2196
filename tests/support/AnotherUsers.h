#pragma once

// Makes the test's own files, folders and processes count as another user's while it lives, as a
// test without the right to give them to another user needs.

#include "platform/platform.h"

class AnotherUsers {
public:
    explicit AnotherUsers(const QStringList& files, const QList<qint64>& processIds = {})
    {
        Platform::CountAsAnotherUsersForTest(files, processIds);
    }
    ~AnotherUsers() { Platform::CountAsAnotherUsersForTest({}, {}); }

    AnotherUsers(const AnotherUsers&) = delete;
    AnotherUsers& operator=(const AnotherUsers&) = delete;
};
