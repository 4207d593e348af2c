-- Migration 1: everything the service keeps. Ids, codes and keys compare
-- byte by byte (COLLATE "C"): boards order ties by player id the same on
-- every server, whatever its locale, and compare faster.

CREATE TABLE player_group (
    join_code text COLLATE "C" PRIMARY KEY,
    created_at timestamptz NOT NULL
);

CREATE TABLE player (
    player_id text COLLATE "C" PRIMARY KEY,
    display_name text NOT NULL,
    name_key text COLLATE "C" NOT NULL UNIQUE,
    is_underage boolean NOT NULL,
    device_key_hash bytea NOT NULL,
    token_hash bytea NOT NULL UNIQUE,
    group_code text COLLATE "C" REFERENCES player_group (join_code),
    is_hidden boolean NOT NULL DEFAULT false,
    created_at timestamptz NOT NULL
);

CREATE TABLE player_photo (
    player_id text COLLATE "C" PRIMARY KEY REFERENCES player (player_id),
    png bytea NOT NULL
);

-- Every report as it came, whatever it did to the bests.
CREATE TABLE score_report (
    report_id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    player_id text COLLATE "C" NOT NULL REFERENCES player (player_id),
    leaderboard_id text COLLATE "C" NOT NULL,
    value bigint NOT NULL,
    reported_at timestamptz NOT NULL
);
CREATE INDEX score_report_by_player ON score_report (player_id, reported_at);

-- Each player's best per leaderboard and period ("all", "week:2024-05-06",
-- "day:2024-05-08"). The player's group and hidden flag are copied here so
-- that every board, a group's too, is ranked from one index range; hidden
-- rows are left out of the ranking indexes altogether.
CREATE TABLE board_best (
    leaderboard_id text COLLATE "C" NOT NULL,
    period_key text COLLATE "C" NOT NULL,
    player_id text COLLATE "C" NOT NULL REFERENCES player (player_id),
    value bigint NOT NULL,
    reached_at timestamptz NOT NULL,
    group_code text COLLATE "C",
    is_hidden boolean NOT NULL,
    PRIMARY KEY (leaderboard_id, period_key, player_id)
);
CREATE INDEX board_best_ranked
    ON board_best (leaderboard_id, period_key, value DESC, reached_at, player_id)
    WHERE NOT is_hidden;
CREATE INDEX board_best_group_ranked
    ON board_best (leaderboard_id, period_key, group_code, value DESC, reached_at, player_id)
    WHERE NOT is_hidden;
CREATE INDEX board_best_by_player ON board_best (player_id);

CREATE TABLE achievement (
    player_id text COLLATE "C" NOT NULL REFERENCES player (player_id),
    achievement_id text COLLATE "C" NOT NULL,
    percent double precision NOT NULL,
    reported_at timestamptz NOT NULL,
    PRIMARY KEY (player_id, achievement_id)
);

CREATE TABLE challenge (
    challenge_id text COLLATE "C" PRIMARY KEY,
    issuer_id text COLLATE "C" NOT NULL REFERENCES player (player_id),
    receiver_id text COLLATE "C" NOT NULL REFERENCES player (player_id),
    leaderboard_id text COLLATE "C" NOT NULL,
    score bigint NOT NULL,
    message text NOT NULL,
    issued_at timestamptz NOT NULL,
    met_at timestamptz
);
CREATE INDEX challenge_open ON challenge (receiver_id, leaderboard_id, score) WHERE met_at IS NULL;
CREATE INDEX challenge_received ON challenge (receiver_id, issued_at);
