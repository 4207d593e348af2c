#pragma once

// Stands in for the social network's app-event service: it is told each time
// the game becomes active, and tells the game nothing back.
class AppEvents
{
public:
    void activateApp();
    int activations() const { return activationCount; }

private:
    int activationCount = 0;
};
