// Reads the line the game prints at the end of a run:
// "Ran N frames: X s of game time in Y s of wall time; Z objects alive; a frame's work took
// A ms on average, B ms at most."
const pattern =
    /Ran (\d+) frames: ([\d.]+) s of game time in ([\d.]+) s of wall time; (\d+) objects alive(?:; a frame's work took ([\d.]+) ms on average, ([\d.]+) ms at most)?/;

export function readSummary(lines) {
    for (let i = lines.length - 1; i >= 0; i--) {
        const match = pattern.exec(lines[i]);
        if (!match) continue;
        const [, frames, gameSeconds, wallSeconds, objects, workAverageMs, workMostMs] = match;
        return {
            frames: Number(frames),
            gameSeconds: Number(gameSeconds),
            wallSeconds: Number(wallSeconds),
            objects: Number(objects),
            workAverageMs: workAverageMs === undefined ? null : Number(workAverageMs),
            workMostMs: workMostMs === undefined ? null : Number(workMostMs),
        };
    }
    return null;
}

// The events the game's outside services wrote to standard output (`events=-`): one JSON object
// per line, each starting with '{'.
export function readEvents(lines) {
    const events = [];
    for (const line of lines) {
        if (!line.startsWith('{')) continue;
        try {
            events.push(JSON.parse(line));
        } catch {
            // a log line that happens to start with a brace
        }
    }
    return events;
}
