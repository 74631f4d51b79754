/*
 * Runs quorvant-cli on the words after the program name; its result is the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/quorvant_cli.h"

int main(int argc, char** argv) {
    return qv::RunQuorvantCli(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                              std::cerr);
}
