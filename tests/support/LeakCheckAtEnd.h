#pragma once

// The leak check of a test program, run once at its end, after the application object is gone.
// Ending the application joins Qt's thread pools, so no idle pool thread ends by itself during the
// check; this waits until the threads it joined have left the process as well. The checker's tracer
// can fault on a thread caught half gone, which fails a program whose every test passed.
void CheckLeaksAtEnd();
