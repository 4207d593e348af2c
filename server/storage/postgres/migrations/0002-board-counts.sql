-- Migration 2: a board's rank is counted from a handful of rows, never by
-- reading its rows one by one. board_count holds how many visible bests each
-- board has at each value (shift 0) and in ever wider ranges of values (a
-- bucket at shift s holds the values v with v >> s = bucket), for everyone
-- (scope '') and for each group (scope: its join code). The rows above a
-- value are then, at each of the 8 shifts, the at most 15 buckets that follow
-- the value's own within the bucket one shift up: at most 120 rows of this
-- table, however large the board. The first bucket within each bucket one
-- shift up (bucket & 15 = 0) follows no other, so it is never read and never
-- kept: small values leave the wide buckets alone, and no row is written by
-- every report. A trigger keeps the table in step with every write to
-- board_best, in the same transaction.

CREATE TABLE board_count (
    leaderboard_id text COLLATE "C" NOT NULL,
    period_key text COLLATE "C" NOT NULL,
    scope text COLLATE "C" NOT NULL,
    shift integer NOT NULL,
    bucket bigint NOT NULL,
    best_count bigint NOT NULL,
    PRIMARY KEY (leaderboard_id, period_key, scope, shift, bucket)
);

-- A visible best of a board moves from one value to another; a null value
-- is a best that comes (from) or goes (to). Only the buckets that change are
-- written, in one order for every writer, so that two writers never wait on
-- each other's rows in a cycle.
CREATE FUNCTION board_count_move(leaderboard text, period text, group_code text, from_value bigint, to_value bigint)
RETURNS void LANGUAGE sql AS $$
    INSERT INTO board_count AS c (leaderboard_id, period_key, scope, shift, bucket, best_count)
    SELECT leaderboard, period, s.scope, l.shift, m.bucket, m.change
    FROM (VALUES (''), (group_code)) AS s (scope)
    CROSS JOIN generate_series(0, 28, 4) AS l (shift)
    CROSS JOIN LATERAL (VALUES (from_value >> l.shift, -1), (to_value >> l.shift, 1)) AS m (bucket, change)
    WHERE s.scope IS NOT NULL AND m.bucket IS NOT NULL AND m.bucket & 15 <> 0
      AND (from_value IS NULL OR to_value IS NULL OR from_value >> l.shift <> to_value >> l.shift)
    ORDER BY s.scope, l.shift, m.bucket
    ON CONFLICT (leaderboard_id, period_key, scope, shift, bucket)
    DO UPDATE SET best_count = c.best_count + excluded.best_count
$$;

CREATE FUNCTION board_best_counted() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NOT OLD.is_hidden AND NOT NEW.is_hidden
       AND OLD.group_code IS NOT DISTINCT FROM NEW.group_code THEN
        PERFORM board_count_move(NEW.leaderboard_id, NEW.period_key, NEW.group_code, OLD.value, NEW.value);
        RETURN NULL;
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') AND NOT OLD.is_hidden THEN
        PERFORM board_count_move(OLD.leaderboard_id, OLD.period_key, OLD.group_code, OLD.value, NULL);
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') AND NOT NEW.is_hidden THEN
        PERFORM board_count_move(NEW.leaderboard_id, NEW.period_key, NEW.group_code, NULL, NEW.value);
    END IF;
    RETURN NULL;
END
$$;

-- The counts of every best kept so far, then kept up with every change.
INSERT INTO board_count (leaderboard_id, period_key, scope, shift, bucket, best_count)
SELECT b.leaderboard_id, b.period_key, s.scope, l.shift, b.value >> l.shift, count(*)
FROM board_best b
CROSS JOIN LATERAL (VALUES (''), (b.group_code)) AS s (scope)
CROSS JOIN generate_series(0, 28, 4) AS l (shift)
WHERE NOT b.is_hidden AND s.scope IS NOT NULL AND (b.value >> l.shift) & 15 <> 0
GROUP BY 1, 2, 3, 4, 5;

CREATE TRIGGER board_best_counted AFTER INSERT OR UPDATE OR DELETE ON board_best
    FOR EACH ROW EXECUTE FUNCTION board_best_counted();
