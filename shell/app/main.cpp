// Korvalis: the program's entry point.
#include "shell/qt/app.h"

int main(int argc, char** argv)
{
    return RunKorvalis(argc, argv);
}
