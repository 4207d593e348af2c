#include "AnswerRecorder.h"
#include "Bundle.h"
#include "CoinBalance.h"
#include "FirstRun.h"
#include "GamePathsSteps.h"
#include "Hints.h"
#include "SettingsStore.h"

#include <cstdio>

// The game's own paths for the kill test. With --first-run it opens the store,
// says "begin", runs the first launch's initialisation with the shipped packs
// and says "done". Otherwise,
// from step FIRST on, it answers a blank (even steps) or buys a letter (odd
// steps), each through the code the story screen runs, and reports each step
// only once that code has returned, until it is killed.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: GamePathsChild STORE_FILE FIRST|--first-run\n", stderr);
        return 2;
    }
    SettingsStore store(QString::fromLocal8Bit(argv[1]));
    CoinBalance coins(store);
    if (QByteArray(argv[2]) == "--first-run") {
        std::puts("begin");
        std::fflush(stdout);
        FirstRun::runIfNeeded(store, Bundle::shipped());
        std::puts("done");
        return 0;
    }
    for (int step = QByteArray(argv[2]).toInt();; ++step) {
        const GamePathsSteps::Place place = GamePathsSteps::place(step);
        if (GamePathsSteps::isAnswer(step))
            AnswerRecorder(store, coins, place.pack, place.story).recordAnswer(place.blank);
        else
            Hints(store, coins, place.pack, place.story, GamePathsSteps::answerKey(place)).buyLetter(0);
        std::printf("%d\n", step);
        std::fflush(stdout);
    }
}
