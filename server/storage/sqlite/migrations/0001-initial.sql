-- Migration 1: everything the service keeps.

CREATE TABLE player_group (
    join_code TEXT PRIMARY KEY,
    created_at TEXT NOT NULL
);

CREATE TABLE player (
    player_id TEXT PRIMARY KEY,
    display_name TEXT NOT NULL,
    name_key TEXT NOT NULL UNIQUE,
    is_underage INTEGER NOT NULL,
    device_key_hash BLOB NOT NULL,
    token_hash BLOB NOT NULL UNIQUE,
    group_code TEXT REFERENCES player_group (join_code),
    is_hidden INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL
);

CREATE TABLE player_photo (
    player_id TEXT PRIMARY KEY REFERENCES player (player_id),
    png BLOB NOT NULL
);

-- Every report as it came, whatever it did to the bests.
CREATE TABLE score_report (
    report_id INTEGER PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES player (player_id),
    leaderboard_id TEXT NOT NULL,
    value INTEGER NOT NULL,
    reported_at TEXT NOT NULL
);
CREATE INDEX score_report_by_player ON score_report (player_id, reported_at);

-- Each player's best per leaderboard and period ("all", "week:2024-05-06",
-- "day:2024-05-08"). The player's group and hidden flag are copied here so
-- that every board, a group's too, is ranked from one index range.
CREATE TABLE board_best (
    leaderboard_id TEXT NOT NULL,
    period_key TEXT NOT NULL,
    player_id TEXT NOT NULL REFERENCES player (player_id),
    value INTEGER NOT NULL,
    reached_at TEXT NOT NULL,
    group_code TEXT,
    is_hidden INTEGER NOT NULL,
    PRIMARY KEY (leaderboard_id, period_key, player_id)
);
CREATE INDEX board_best_ranked
    ON board_best (leaderboard_id, period_key, is_hidden, value DESC, reached_at, player_id);
CREATE INDEX board_best_group_ranked
    ON board_best (leaderboard_id, period_key, group_code, is_hidden, value DESC, reached_at, player_id);
CREATE INDEX board_best_by_player ON board_best (player_id);

CREATE TABLE achievement (
    player_id TEXT NOT NULL REFERENCES player (player_id),
    achievement_id TEXT NOT NULL,
    percent REAL NOT NULL,
    reported_at TEXT NOT NULL,
    PRIMARY KEY (player_id, achievement_id)
);

CREATE TABLE challenge (
    challenge_id TEXT PRIMARY KEY,
    issuer_id TEXT NOT NULL REFERENCES player (player_id),
    receiver_id TEXT NOT NULL REFERENCES player (player_id),
    leaderboard_id TEXT NOT NULL,
    score INTEGER NOT NULL,
    message TEXT NOT NULL,
    issued_at TEXT NOT NULL,
    met_at TEXT
);
CREATE INDEX challenge_open ON challenge (receiver_id, leaderboard_id, met_at, score);
CREATE INDEX challenge_received ON challenge (receiver_id, issued_at);
