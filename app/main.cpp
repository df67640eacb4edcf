/*
 * Passes the arguments to CommandLine::Main, whose result becomes the exit code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    return OrinChat::CommandLine::Main(argc, argv);
}
