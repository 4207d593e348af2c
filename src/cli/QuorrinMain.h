#pragma once

// The program's entry: parses the command line and either plays or runs one
// of the commands for players, support and story authors.
int quorrinMain(int argc, char **argv);
