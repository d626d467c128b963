#include "support/test_runner.h"

// The main of the programs that hold several test classes: they link quillora_test_runner and define no main.
int main(int argc, char* argv[])
{
    return testsupport::runTestClasses(argc, argv);
}
