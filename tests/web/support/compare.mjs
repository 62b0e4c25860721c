// A frame of the page held to the desktop player's picture of the same moment.
import assert from 'node:assert/strict';
import {copyFileSync, readFileSync, writeFileSync} from 'node:fs';
import path from 'node:path';

import {compareFrames, decodePng, encodePng} from './png.mjs';
import {reportFolder} from './where.mjs';

// Renderers may differ by a step of rounding almost everywhere, and by more on a few edge pixels.
export const fuzz = 0.02;
export const mostDiffering = 0.001;

// The frame against the player's picture; both are written to the report folder when they differ
// too much.
export function expectClose(frame, file, what) {
  const reference = decodePng(readFileSync(file));
  const result = compareFrames(frame, reference, fuzz);
  const share = result.differing / (reference.width * reference.height);
  if (!result.sameSize || share > mostDiffering) {
    const saved = path.join(reportFolder(), path.basename(file, '.png'));
    writeFileSync(`${saved}-browser.png`, encodePng(frame));
    copyFileSync(file, `${saved}-player.png`);
    assert.fail(`${what}: ${result.differing} pixels differ by more than ${fuzz * 100} % ` +
                `(${frame.width}x${frame.height} against ${reference.width}x${reference.height}); ` +
                `the page's frame and the player's are in ${saved}-browser.png and -player.png`);
  }
  return result;
}

