#pragma once

class Game;
class Storyboard;

// The scenes of the storyboard "Main", each made with what it needs from the
// game.
class MainStoryboard
{
public:
    static void registerScenes(Storyboard &storyboard, Game &game);
};
