#pragma once

namespace qv {

// The whole desktop program: application-wide objects, the main window and the
// message loop. Returns the process exit code.
int RunProgram(int argc, char* argv[]);

}  // namespace qv
