#pragma once

class Achievements;
class Boards;
class Challenges;
class Groups;
class LeaderboardStorage;
class Players;
class RequestGate;

// Everything the routes act through, owned by whoever composes the server.
struct ServiceDesk
{
    LeaderboardStorage &storage;
    RequestGate &gate;
    Players &players;
    Boards &boards;
    Achievements &achievements;
    Challenges &challenges;
    Groups &groups;
};
