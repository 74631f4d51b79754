#pragma once

namespace qv {

// The whole desktop program: application-wide objects, the main window and the
// message loop. Returns the process exit code.
int RunProgram(int argc, char* argv[]);

// One run for an application object that already exists: creates the
// application-wide objects, opens the main window, waits until it is closed
// and counts the run.
void RunSession();

}  // namespace qv
