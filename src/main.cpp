#include "QuorrinMain.h"
#include "RaceCheckerSettings.h"

int main(int argc, char **argv)
{
    return quorrinMain(argc, argv);
}
