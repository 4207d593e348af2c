-- Migration 2: ranks counted from a tree of counts instead of the board's
-- rows. Counting the rows above a player reads every one of them, so the
-- rank of a player far down a board of a million took tens of milliseconds.
-- board_count holds, for each board (everyone's: scope '', or one group's:
-- its join code), how many visible bests fall in each bucket of values at every
-- level: bucket = value >> shift, for shifts of 0, 4, ..., 28, so a bucket
-- splits into sixteen at the level below. The number of bests above a value
-- is then the sum, at each level, of the buckets after the value's own
-- within the same parent: at most fifteen rows a level. Triggers keep the
-- counts with every change to board_best, in the same transaction.

CREATE TABLE count_level (
    shift INTEGER PRIMARY KEY
);
INSERT INTO count_level (shift) VALUES (0), (4), (8), (12), (16), (20), (24), (28);

CREATE TABLE board_count (
    leaderboard_id TEXT NOT NULL,
    period_key TEXT NOT NULL,
    scope TEXT NOT NULL,
    shift INTEGER NOT NULL,
    bucket INTEGER NOT NULL,
    best_count INTEGER NOT NULL,
    PRIMARY KEY (leaderboard_id, period_key, scope, shift, bucket)
) WITHOUT ROWID;

INSERT INTO board_count (leaderboard_id, period_key, scope, shift, bucket, best_count)
SELECT b.leaderboard_id, b.period_key, '', l.shift, b.value >> l.shift, count(*)
FROM board_best b, count_level l WHERE b.is_hidden = 0
GROUP BY b.leaderboard_id, b.period_key, l.shift, b.value >> l.shift;

INSERT INTO board_count (leaderboard_id, period_key, scope, shift, bucket, best_count)
SELECT b.leaderboard_id, b.period_key, b.group_code, l.shift, b.value >> l.shift, count(*)
FROM board_best b, count_level l WHERE b.is_hidden = 0 AND b.group_code IS NOT NULL
GROUP BY b.leaderboard_id, b.period_key, b.group_code, l.shift, b.value >> l.shift;

-- A best leaves a bucket when it stops being counted there: it is hidden,
-- moves to another group, or its value moves to another bucket at that
-- level. Only the levels whose bucket changes are touched, so raising a best
-- by a little rewrites two rows, not sixteen.
CREATE TRIGGER board_best_counted_in AFTER INSERT ON board_best WHEN NEW.is_hidden = 0
BEGIN
    INSERT INTO board_count (leaderboard_id, period_key, scope, shift, bucket, best_count)
    SELECT NEW.leaderboard_id, NEW.period_key, '', l.shift, NEW.value >> l.shift, 1 FROM count_level l WHERE 1
    ON CONFLICT DO UPDATE SET best_count = best_count + 1;
    INSERT INTO board_count (leaderboard_id, period_key, scope, shift, bucket, best_count)
    SELECT NEW.leaderboard_id, NEW.period_key, NEW.group_code, l.shift, NEW.value >> l.shift, 1
    FROM count_level l WHERE NEW.group_code IS NOT NULL
    ON CONFLICT DO UPDATE SET best_count = best_count + 1;
END;

CREATE TRIGGER board_best_counted_out AFTER DELETE ON board_best WHEN OLD.is_hidden = 0
BEGIN
    UPDATE board_count SET best_count = best_count - 1
    WHERE leaderboard_id = OLD.leaderboard_id AND period_key = OLD.period_key
      AND scope IN ('', coalesce(OLD.group_code, ''))
      AND (shift, bucket) IN (SELECT l.shift, OLD.value >> l.shift FROM count_level l);
END;

CREATE TRIGGER board_best_counted_again AFTER UPDATE OF value, group_code, is_hidden ON board_best
BEGIN
    UPDATE board_count SET best_count = best_count - 1
    WHERE leaderboard_id = OLD.leaderboard_id AND period_key = OLD.period_key AND scope = ''
      AND OLD.is_hidden = 0
      AND (shift, bucket) IN (SELECT l.shift, OLD.value >> l.shift FROM count_level l
                              WHERE NEW.is_hidden <> 0 OR (NEW.value >> l.shift) <> (OLD.value >> l.shift));
    UPDATE board_count SET best_count = best_count - 1
    WHERE leaderboard_id = OLD.leaderboard_id AND period_key = OLD.period_key AND scope = OLD.group_code
      AND OLD.is_hidden = 0
      AND (shift, bucket) IN (SELECT l.shift, OLD.value >> l.shift FROM count_level l
                              WHERE NEW.is_hidden <> 0 OR NEW.group_code IS NOT OLD.group_code
                                 OR (NEW.value >> l.shift) <> (OLD.value >> l.shift));
    INSERT INTO board_count (leaderboard_id, period_key, scope, shift, bucket, best_count)
    SELECT NEW.leaderboard_id, NEW.period_key, '', l.shift, NEW.value >> l.shift, 1 FROM count_level l
    WHERE NEW.is_hidden = 0 AND (OLD.is_hidden <> 0 OR (NEW.value >> l.shift) <> (OLD.value >> l.shift))
    ON CONFLICT DO UPDATE SET best_count = best_count + 1;
    INSERT INTO board_count (leaderboard_id, period_key, scope, shift, bucket, best_count)
    SELECT NEW.leaderboard_id, NEW.period_key, NEW.group_code, l.shift, NEW.value >> l.shift, 1 FROM count_level l
    WHERE NEW.is_hidden = 0 AND NEW.group_code IS NOT NULL
      AND (OLD.is_hidden <> 0 OR NEW.group_code IS NOT OLD.group_code
           OR (NEW.value >> l.shift) <> (OLD.value >> l.shift))
    ON CONFLICT DO UPDATE SET best_count = best_count + 1;
END;
