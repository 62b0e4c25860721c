// The sound the page made (its audio log, backends/web/web_audio.js) against the sound the game
// asked for (the desktop player's trace of the same script): every file decoded, every effect
// played with the same id, file and loop, each one started once its sound was decoded unless it
// was stopped before that, every effect stopped that the game stopped (unless it had ended), the
// same music, and no loop left playing that the game had not left playing.
import assert from 'node:assert/strict';
import path from 'node:path';

const fileName = (p) => path.basename(p);

export function checkSound(trace, log) {
  const failures = log.filter((e) => e.op === 'undecodable');
  assert.deepEqual(failures, [], 'every sound file decodes');

  const asked = trace.filter((e) => e.event === 'effect' && e.op === 'play')
                    .map((e) => ({id: e.id, file: e.file, loop: e.loop}));
  const played = log.filter((e) => e.op === 'play' && e.kind === 'effect')
                    .map((e) => ({id: e.id, file: fileName(e.file), loop: e.loop}));
  assert.deepEqual(played, asked, 'the page plays the effects the game asks for');

  const decodedAt = new Map();
  log.forEach((e, i) => {
    if (e.op === 'decoded' && !decodedAt.has(e.file)) decodedAt.set(e.file, i);
  });
  const ends = new Map();
  log.forEach((e, i) => {
    if (e.kind === 'effect' && (e.op === 'stop' || e.op === 'end') && !ends.has(e.id)) ends.set(e.id, {op: e.op, at: i});
  });
  const starts = new Set(log.filter((e) => e.op === 'start' && e.kind === 'effect').map((e) => e.id));
  for (const e of log.filter((x) => x.op === 'play' && x.kind === 'effect')) {
    assert.ok(decodedAt.has(e.file), `${e.file} is decoded`);
    const end = ends.get(e.id);
    const stoppedBeforeDecoded = end && end.op === 'stop' && end.at < decodedAt.get(e.file);
    assert.ok(starts.has(e.id) || stoppedBeforeDecoded, `effect ${e.id} (${e.file}) starts`);
  }

  for (const e of trace.filter((x) => x.event === 'effect' && x.op === 'stop')) {
    const end = ends.get(e.id);
    assert.ok(end, `effect ${e.id}, stopped by the game, is stopped or over`);
  }

  const open = (plays, isStop) => {
    const looping = new Set();
    for (const e of plays) {
      if (e.play && e.loop) looping.add(e.id);
      if (isStop(e)) {
        if (e.all) looping.clear();
        else looping.delete(e.id);
      }
    }
    return [...looping].sort((a, b) => a - b);
  };
  const nativeLoops = open(trace.filter((e) => e.event === 'effect' || (e.event === 'effects' && e.op === 'stop'))
                                .map((e) => ({id: e.id, loop: e.loop, play: e.op === 'play', all: e.event === 'effects'})),
                           (e) => !e.play);
  const pageLoops = open(log.filter((e) => e.kind === 'effect' && ['play', 'stop', 'end'].includes(e.op))
                            .map((e) => ({id: e.id, loop: e.loop, play: e.op === 'play'})),
                         (e) => !e.play);
  assert.deepEqual(pageLoops, nativeLoops, 'the same loops play on at the end');

  const music = trace.filter((e) => e.event === 'music' && e.op === 'play').map((e) => e.file);
  const pageMusic = log.filter((e) => e.kind === 'music' && e.op === 'play').map((e) => fileName(e.file));
  assert.deepEqual(pageMusic, music, 'the same music plays');
}
