#include "extension/OlveroWidgetsBundle.h"

// The host drives everything from here on; its status becomes the process's.
int main(int argc, char** argv) { return olvero::OlveroWidgetsBundle::main(argc, argv); }
