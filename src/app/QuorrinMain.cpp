#include "QuorrinMain.h"

int quorrinMain(int, char **)
{
    return 0;
}
