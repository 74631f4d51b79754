/*
 * Hands the command line to RunProgram and returns its result as the exit status.
 */
#include "app/shell/program.h"

int main(int argc, char* argv[]) {
    return qv::RunProgram(argc, argv);
}
