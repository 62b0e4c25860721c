// The desktop player's script language (DESIGN.md section 4, player/script.cpp) played on the
// game's page with real input, frame by frame: each touch is a real mouse or touch event sent
// through the browser, waited for until the page has delivered it, then one frame is played, as
// the player's script runner plays it. Scripts here are the project's own and are checked by the
// desktop player first; this reads the commands, not every mistake.
const frameSeconds = Math.fround(1 / 60);

// The whole 1/60 s frames that make up at least `s` seconds, as the player counts them.
export function framesFor(s) {
  if (!(s > 0)) return 0;
  return Math.ceil(s / frameSeconds - 1e-3);
}

const arities = {
  tap: [2], down: [2], move: [2, 3], up: [2], cancel: [2], drag: [4, 5], wait: [1],
  key: [1], background: [0], foreground: [0], screenshot: [1], dump: [1],
};

export function parseScript(text) {
  const commands = [];
  text.split('\n').forEach((raw, index) => {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (!words.length) return;
    const [name, ...args] = words;
    const line = index + 1;
    if (!arities[name] || !arities[name].includes(args.length))
      throw new Error(`script:${line}: cannot play "${raw.trim()}"`);
    const numbers = args.map(Number);
    const c = {name, line};
    if (['tap', 'down', 'move', 'up', 'cancel'].includes(name)) {
      c.at = {x: numbers[0], y: numbers[1]};
      c.count = name === 'move' && args.length === 3 ? numbers[2] : 1;
    } else if (name === 'drag') {
      c.from = {x: numbers[0], y: numbers[1]};
      c.to = {x: numbers[2], y: numbers[3]};
      c.count = args.length === 5 ? numbers[4] : 10;
    } else if (name === 'wait') {
      c.seconds = numbers[0];
    } else if (name === 'screenshot' || name === 'dump') {
      c.file = args[0];
    }
    commands.push(c);
  });
  return commands;
}

// Plays `commands` on `game` (a GamePage) with `input` 'mouse' or 'touch'. Each screenshot is
// handed to onScreenshot(file, frame).
export async function playScript(game, commands, input, onScreenshot) {
  const finger = input === 'touch' ? game.touch() : game.mouse();
  const frames = (n) => game.step(n);
  for (const c of commands) {
    switch (c.name) {
      case 'tap':
        await finger.down(c.at);
        await frames(1);
        await finger.up(c.at);
        await frames(1);
        break;
      case 'down':
        await finger.down(c.at);
        await frames(1);
        break;
      case 'move':
        for (let i = 0; i < c.count; i++) {
          await finger.move(c.at);
          await frames(1);
        }
        break;
      case 'up':
        await finger.up(c.at);
        await frames(1);
        break;
      case 'cancel':
        await finger.cancel(c.at);
        await frames(1);
        break;
      case 'drag':
        await finger.down(c.from);
        await frames(1);
        for (let i = 1; i <= c.count; i++) {
          const k = Math.fround(i / c.count);
          await finger.move({
            x: Math.fround(c.from.x + Math.fround(Math.fround(c.to.x - c.from.x) * k)),
            y: Math.fround(c.from.y + Math.fround(Math.fround(c.to.y - c.from.y) * k)),
          });
          await frames(1);
        }
        await finger.up(c.to);
        await frames(1);
        break;
      case 'wait':
        await frames(framesFor(c.seconds));
        break;
      case 'key':
        await game.backKey();
        await frames(1);
        break;
      case 'background':
        await game.hide();
        break;
      case 'foreground':
        await game.show();
        await frames(1);
        break;
      case 'screenshot':
        await onScreenshot(c.file, await game.capture());
        break;
      case 'dump':
        throw new Error(`script:${c.line}: the page has no scene dump`);
    }
  }
}
