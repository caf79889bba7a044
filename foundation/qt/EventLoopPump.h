#pragma once
// The event-loop pump behind WaitWithMessages: while the user-interface thread waits, windows
// keep painting, timers keep firing and posted messages keep arriving.

// The pump itself: runs the event loop of the calling thread for up to `maxSeconds` (one pass
// for 0) and returns false when the application began to quit during that time or before it.
// A quit seen here is handed on to the loop that will end the program, so it is never lost.
// Called off the application's thread it only sleeps and returns true.
bool PumpEventLoop(double maxSeconds);

// Makes PumpEventLoop the pump of WaitWithMessages, or takes it away again (the wait then
// sleeps). The application object installs it at start and removes it when it goes.
void InstallEventLoopPump();
void RemoveEventLoopPump();
