#include "QuorrinMain.h"

int main(int argc, char **argv)
{
    return quorrinMain(argc, argv);
}
