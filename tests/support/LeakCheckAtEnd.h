#pragma once

// The leak check of a test program, run once at its end, after the application object is gone. It
// waits until every other thread has left the process (ending the application joins Qt's thread pools,
// whose threads are still on their way out): the checker's tracer can fault on a thread caught half
// gone, which fails a program whose every test passed.
void CheckLeaksAtEnd();
