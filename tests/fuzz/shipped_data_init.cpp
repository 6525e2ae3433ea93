// The start of the targets that read game and map files: the tables, and the shipped master
// data that those files are judged against.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::PrepareTables();
    fuzz::ReadShippedMasterData();
    return 0;
}
