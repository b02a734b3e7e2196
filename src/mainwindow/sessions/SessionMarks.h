#pragma once

// What the other parts of the window read of the list of open games. Completed with servers and
// sessions: until they are built only tests set it.

class SessionMarks {
public:
    // A request for the open games is on its way.
    bool Asking() const { return asking; }
    void SetAsking(bool on) { asking = on; }

private:
    bool asking = false;
};
