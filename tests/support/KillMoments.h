#pragma once

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdio>

// How many times a kill test kills: a few hundred by default;
// QUORRIN_KILL_ROUNDS asks for more. A test whose rounds cost more takes a
// share of them.
inline int killRounds()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("QUORRIN_KILL_ROUNDS", &ok);
    return ok && asked > 0 ? asked : 200;
}

// Where a kill test strikes comes from one seed, printed with the test's
// output so that a failure can be replayed with QUORRIN_KILL_SEED=SEED.
inline QRandomGenerator killMoments()
{
    bool given = false;
    quint32 seed = qEnvironmentVariable("QUORRIN_KILL_SEED").toUInt(&given);
    if (!given)
        seed = QRandomGenerator::global()->generate();
    std::printf("Kill moments from QUORRIN_KILL_SEED=%u\n", seed);
    std::fflush(stdout);
    ::testing::Test::RecordProperty("killSeed", std::to_string(seed));
    return QRandomGenerator(seed);
}
